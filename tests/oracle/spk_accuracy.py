#!/usr/bin/python3
"""Compares the shipped stand-in kernel, read by python3-jplephem, with the
Swiss Ephemeris source it was fitted to, at epochs spread over 2026-2076.

usage: spk_accuracy.py SAMPLER DATA_SCRIPT
  SAMPLER      kernel_fit, whose --sample mode prints the source positions
  DATA_SCRIPT  web/data/de440s-data.js

Exits non-zero when an error exceeds its tolerance below.
"""
import json
import subprocess
import sys

import numpy as np

from spk_read import J2000, DAY, kernel_bytes

import io
from jplephem.spk import SPK
from jplephem.daf import DAF

LO, HI = 820497600.0, 2398334520.0

# km. The source steps where its own compressed records meet, by up to about
# 2.4 m for the Moon about the Earth and about 1.7 km for the Sun about the
# barycentre; a kernel whose records meet follows a step only to within about
# half of it, so the largest errors sit there (typical errors are centimetres).
TOLERANCE = {
    'moon-earth': 0.002,
    'moon-emb': 0.002,
    'earth-emb': 0.00005,
    'sun-earth': 2.0,
    'emb': 2.0,
    'sun': 2.0,
}


def epochs():
    # Every 2.37 days (off any record grid) plus both ends of the coverage.
    t = np.arange(LO, HI, 2.37 * DAY)
    return np.append(t, HI)


def main():
    sampler, script = sys.argv[1], sys.argv[2]
    ets = epochs()
    src = {}
    for chunk in np.array_split(ets, 8):
        out = subprocess.run([sampler, '--sample'] + [repr(float(e)) for e in chunk],
                             check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            et, body, x, y, z = line.split()
            src[(float(et), int(body))] = np.array([float(x), float(y), float(z)])

    data, _ = kernel_bytes(script)
    segs = {s.target: s for s in SPK(DAF(io.BytesIO(data))).segments}
    worst = {k: 0.0 for k in TOLERANCE}
    sumsq = {k: 0.0 for k in TOLERANCE}
    where = {}
    for et in ets:
        k = {b: np.asarray(segs[b].compute(J2000, et / DAY)) for b in (3, 10, 301, 399)}
        s = {b: src[(float(et), b)] for b in (3, 10, 301, 399)}
        diffs = {
            'moon-earth': (k[301] - k[399]) - (s[301] - s[399]),
            'moon-emb': k[301] - s[301],
            'earth-emb': k[399] - s[399],
            'sun-earth': (k[10] - k[3] - k[399]) - (s[10] - s[3] - s[399]),
            'emb': k[3] - s[3],
            'sun': k[10] - s[10],
        }
        for name, d in diffs.items():
            e = float(np.linalg.norm(d))
            sumsq[name] += e * e
            if e > worst[name]:
                worst[name], where[name] = e, float(et)
    report = {n: {'worst_km': worst[n], 'at_et': where.get(n),
                  'rms_km': (sumsq[n] / len(ets)) ** 0.5, 'tolerance_km': TOLERANCE[n]}
              for n in TOLERANCE}
    json.dump({'epochs': len(ets), 'errors': report}, sys.stdout, indent=1)
    print()
    bad = [n for n in TOLERANCE if worst[n] > TOLERANCE[n]]
    if bad:
        sys.exit('beyond tolerance: ' + ', '.join(bad))


if __name__ == '__main__':
    main()
