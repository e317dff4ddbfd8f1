// The names the page's modules meet that no module exports: the engine
// script's JPL (a classic script before the page's bundle and in each map
// Worker) and the kernel's text, which the data script leaves on window.
declare const JPL: any;
interface Window {
  __DE440_B64: string | null;
}
