#!/usr/bin/env python3
"""Mixtures of known composition made from measured scans of their pure phases, for studying the
identification and quantification of minor phases on real profiles.

The IUCr CPD round robin measured the weighed mixture 1g and each pure phase on one instrument.
Each phase's contribution per unit weight fraction in the mixture (absorption of the mixture and
of the pure phase included) is found by fitting mixture 1g as a sum of the pure scans and a
constant; a new mixture is the sum of the pure scans at those factors times the weights asked
for. The result is the scans' own noise scaled, not a new measurement: counting noise is lower
than a real scan of that composition would have for the phases scaled below 1.

    mix_scans.py SCANS_FOLDER corundum=5 zincite=94 fluorite=1 > OUT.xy
    mix_scans.py SCANS_FOLDER --shift -0.05 mixture=100 > OUT.xy   (the measured 1g, 2theta moved)
"""
import sys

PURE = {"corundum": "iucrcpd_qpa_pure_corundum.prn", "zincite": "iucrcpd_qpa_pure_zincite.prn",
        "fluorite": "iucrcpd_qpa_pure_fluorite.prn", "mixture": "iucrcpd_qpa_cpd-1g.prn"}
WEIGHED_1G = {"corundum": 31.37, "zincite": 34.21, "fluorite": 34.42}


def read(path):
    xs, ys = [], []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2:
                xs.append(float(parts[0]))
                ys.append(float(parts[1]))
    return xs, ys


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def main():
    folder = sys.argv[1]
    args = sys.argv[2:]
    shift = 0.0
    if args and args[0] == "--shift":
        shift = float(args[1])
        args = args[2:]
    weights = {k: float(v) for k, v in (a.split("=") for a in args)}
    scans = {name: read(folder + "/" + file) for name, file in PURE.items()}
    x = scans["mixture"][0]
    phases = ["corundum", "zincite", "fluorite"]
    columns = [scans[p][1] for p in phases] + [[1.0] * len(x)]
    a = [[sum(u * v for u, v in zip(ci, cj)) for cj in columns] for ci in columns]
    b = [sum(u * v for u, v in zip(ci, scans["mixture"][1])) for ci in columns]
    fit = solve(a, b)
    per_weight = {p: fit[i] / WEIGHED_1G[p] for i, p in enumerate(phases)}
    print("# mixture " + " ".join(f"{k}={v:g}" for k, v in weights.items()) + f" shift={shift:g}; factors per wt% "
          + " ".join(f"{p}={per_weight[p]:.5f}" for p in phases))
    for i, angle in enumerate(x):
        y = 0.0
        for name, w in weights.items():
            y += w / 100 * scans["mixture"][1][i] if name == "mixture" else w * per_weight[name] * scans[name][1][i]
        if "mixture" not in weights:
            y += fit[3]
        print(f"{angle + shift:.4f} {max(y, 0):.1f}")


main()
