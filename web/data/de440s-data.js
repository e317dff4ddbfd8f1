/* placeholder until the kernel lands */
window.__DE440_B64='';
