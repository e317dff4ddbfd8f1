// @ts-check
// logic/origin: the address the page is served from. The browser keeps the
// page's settings per address (origin), and the launcher serves on
// 127.0.0.1:8753 unless another program holds that port.

// The launcher's usual port.
export const FIXED_PORT = 8753;

/**
 * The port the page runs on when it is not the usual one.
 * @param {string} port the page's location.port ('' when the URL names none)
 * @returns {?number} that port, or null on the usual port or when none is named
 */
export function otherPort(port) {
  if (!/^\d+$/.test(port)) return null;
  const n = Number(port);
  return n === FIXED_PORT ? null : n;
}
