#!/usr/bin/python3
"""Independent positions for the engine tests, read with Debian's python3-jplephem.

stdin: JSON {"bsp": kernel path, "ets": [ET seconds, ...], "targets": [NAIF codes]}
stdout: JSON {"<target>": [[x, y, z], ...]}, each relative to its segment's centre
        in km, one triple per ET, or null where jplephem refuses the time.

Run with /usr/bin/python3 (the system interpreter that has jplephem), e.g.
  echo '{"bsp": "k.bsp", "ets": [820497600], "targets": [301]}' | /usr/bin/python3 engine_positions.py
"""
import json
import math
import sys

from jplephem.spk import SPK

T0 = 2451545.0


def main():
    req = json.load(sys.stdin)
    kernel = SPK.open(req["bsp"])
    by_target = {}
    for seg in kernel.segments:
        by_target[seg.target] = seg  # a later summary for the same target wins
    out = {}
    for target in req["targets"]:
        seg = by_target[target]
        rows = []
        for et in req["ets"]:
            # Whole days in tdb and the rest in tdb2 keep the ET exact to well below a microsecond.
            days = math.floor(et / 86400.0)
            try:
                x, y, z = seg.compute(T0 + days, (et - days * 86400.0) / 86400.0)
                rows.append([float(x), float(y), float(z)])
            except ValueError:
                rows.append(None)
        out[str(target)] = rows
    kernel.close()
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
