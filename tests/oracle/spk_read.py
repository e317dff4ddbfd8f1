#!/usr/bin/python3
"""Reads a kernel, or the data script that carries one, with Debian's
python3-jplephem (an independent reader) and prints what it finds as JSON.

usage: spk_read.py FILE [ET ...]
  FILE  a .bsp kernel or a data script (line 2 holds the base64 text)
  ET    epochs (TDB seconds past J2000) at which to give the positions of
        segments 3, 10, 301 and 399 relative to their centres
"""
import base64
import hashlib
import io
import json
import re
import sys

import numpy as np
from jplephem.daf import DAF, FTPSTR
from jplephem.spk import SPK

J2000 = 2451545.0
DAY = 86400.0


def kernel_bytes(path):
    raw = open(path, 'rb').read()
    if raw.startswith(b'DAF/'):
        return raw, None
    lines = raw.split(b'\n')
    m = re.fullmatch(rb"window\.__DE440_B64='([A-Za-z0-9+/=]*)';", lines[1])
    if m is None:
        sys.exit('no kernel text in ' + path)
    return base64.b64decode(m.group(1), validate=True), lines[0].decode('ascii')


def clenshaw(c, tau):
    """Series value at tau for every record, summed in the order a reader of
    the kernel sums it (Clenshaw, highest degree first)."""
    b1 = np.zeros(c.shape[:2])
    b2 = np.zeros(c.shape[:2])
    for i in range(c.shape[2] - 1, 0, -1):
        b1, b2 = 2 * tau * b1 - b2 + c[:, :, i], b1
    return tau * b1 - b2 + c[:, :, 0]


def main():
    path, ets = sys.argv[1], [float(a) for a in sys.argv[2:]]
    data, line1 = kernel_bytes(path)
    daf = DAF(io.BytesIO(data))
    spk = SPK(daf)
    out = {
        'bytes': len(data),
        'sha256': hashlib.sha256(data).hexdigest(),
        'line1': line1,
        'file': {
            'idword': data[:8].decode('latin-1'),
            'nd': daf.nd, 'ni': daf.ni,
            'name': daf.locifn.decode('latin-1'),
            'fward': daf.fward, 'bward': daf.bward, 'free': daf.free,
            'locfmt': daf.locfmt.decode('latin-1'),
            'ftp': data[699:727] == FTPSTR,
            'prenul_zero': not any(data[96:699]), 'pstnul_zero': not any(data[727:1024]),
        },
        'comments': daf.comments(),
        'segments': [],
        'positions': {},
    }
    for name, values in daf.summaries():
        lo, hi, target, center, frame, dtype, start, end = values
        init, intlen, rsize, n = (float(v) for v in daf.read_array(end - 3, end))
        recs = daf.map_array(start, end - 4).reshape(int(n), int(rsize))
        k = np.arange(int(n))
        out['segments'].append({
            'name': name.decode('latin-1'), 'lo': lo, 'hi': hi, 'target': target,
            'center': center, 'frame': frame, 'type': dtype, 'start': start, 'end': end,
            'init': init, 'intlen': intlen, 'rsize': rsize, 'n': n,
            'mid_first': float(recs[0, 0]), 'radius_first': float(recs[0, 1]),
            'coefficients_zero': bool(not np.any(recs[:, 2:])),
            'mid_radius_exact': bool(np.all(recs[:, 0] == init + (k + 0.5) * intlen)
                                     and np.all(recs[:, 1] == intlen / 2)),
        })
    # A later summary for the same target wins, as the engine reads them.
    segs = {s.target: s for s in spk.segments}
    out['jumps'] = {}
    for body in (3, 10, 301, 399):
        _, _, c = segs[body].load_array()  # (3, n, ncoef), lowest degree first
        at_plus, at_minus = clenshaw(c, 1.0), clenshaw(c, -1.0)
        gap = np.linalg.norm(at_plus[:, :-1] - at_minus[:, 1:], axis=0)
        out['jumps'][str(body)] = float(gap.max()) if gap.size else 0.0
    for et in ets:
        out['positions'][repr(et)] = {
            str(b): [float(v) for v in segs[b].compute(J2000, et / DAY)] for b in (3, 10, 301, 399)}
    json.dump(out, sys.stdout)


if __name__ == '__main__':
    main()
