// The names the page's modules meet that no module exports: the engine
// script's JPL (a classic script before the page's bundle and in each map
// Worker), the kernel's text, which the data script leaves on window, the
// location object a host embedding the page may inject, and the prefixed
// audio context of older WebKit browsers.
declare const JPL: any;
declare const NativeGeo: { getPosition(): string } | undefined | null;
interface Window {
  __DE440_B64: string | null;
  webkitAudioContext?: typeof AudioContext;
}
