#!/usr/bin/env python3
"""The hoof beats in a recording of the game's sound, and how evenly they fall.

  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw build/release/app/gallop ...
  python3 scripts/hoofgaps.py out.raw [--from S] [--to S] [--list]

The file is what the disk driver writes: 44.1 kHz, signed 16-bit, stereo. A beat is a 2 ms block
whose strike energy (the sample-to-sample change: a hoof's grit has it, the tune hardly does) jumps
well above the blocks just before it and above a twentieth of the loudest strike nearby; it is then
placed to the sample where the rise first reaches a fifth of its peak.

Prints the level (and any sample at full scale), the gaps between beats grouped into kinds (a
trot's even gaps are one kind, a gallop's close pairs another) with each kind's spread, and how
many gaps are a whole number of 1024-frame device buffers: sounds started at the next device
callback instead of at their own moment fall on that grid.
"""
import array
import sys

RATE = 44100
BLOCK = 88
BUFFER = 1024


def read(path):
    a = array.array("h")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    if sys.byteorder != "little":
        a.byteswap()
    return a


def onsets(x, start, end):
    nblocks = max(0, (end - start) // BLOCK)
    strike = [0.0] * nblocks
    for b in range(nblocks):
        s = 0.0
        f0 = start + b * BLOCK
        for f in range(max(f0, 1), f0 + BLOCK):
            dl = x[2 * f] - x[2 * f - 2]
            dr = x[2 * f + 1] - x[2 * f - 1]
            s += dl * dl + dr * dr
        strike[b] = s
    # The loudest strike within about 1.5 s either side, so a burst of applause does not hide the
    # hooves of a minute later.
    reach = int(1.5 * RATE / BLOCK)
    chunks = [max(strike[i : i + reach]) for i in range(0, nblocks, reach)]

    def loud(b):
        c = b // reach
        return max(chunks[max(0, c - 1) : c + 2])

    out, last = [], -1000
    for b in range(8, nblocks):
        before = max(strike[b - 8 : b - 2])
        if strike[b] < max(1e6, 0.05 * loud(b)) or strike[b] < 4.0 * before or b - last < 12:
            continue
        last = b
        f0 = start + (b - 1) * BLOCK
        window = range(f0, min(end, f0 + int(0.015 * RATE)))
        peak = max(max(abs(x[2 * f]), abs(x[2 * f + 1])) for f in window)
        out.append(next(f for f in window if max(abs(x[2 * f]), abs(x[2 * f + 1])) >= 0.2 * peak))
    return out


def kinds(gaps):
    """Gaps sorted and split where one is half again the one before."""
    s = sorted(gaps)
    out = [[s[0]]]
    for g in s[1:]:
        if g > 1.5 * out[-1][-1]:
            out.append([g])
        else:
            out[-1].append(g)
    return out


def main():
    args = sys.argv[1:]
    if not args or args[0].startswith("-"):
        sys.exit(__doc__)
    x = read(args[0])
    frames = len(x) // 2
    t0 = float(args[args.index("--from") + 1]) if "--from" in args else 0.0
    t1 = float(args[args.index("--to") + 1]) if "--to" in args else frames / RATE
    on = onsets(x, int(t0 * RATE), min(frames, int(t1 * RATE)))
    peak = max((abs(v) for v in x), default=0)
    full = sum(1 for v in x if abs(v) >= 32767)
    print(f"{args[0]}: {frames / RATE:.2f} s, peak {peak / 32768:.3f} of full scale, {full} samples at full scale")
    steps = [b - a for a, b in zip(on, on[1:])]
    if "--list" in args:
        for a, g in zip(on, steps + [0]):
            print(f"  {a / RATE:9.4f} s   gap {g * 1000 / RATE:8.2f} ms")
    beats = [g for g in steps if g < 0.5 * RATE]
    if len(beats) < 2:
        print("  too few beats")
        return
    print(f"  {len(on)} beats, {len(beats)} gaps under 0.5 s")
    for k in kinds([g * 1000 / RATE for g in beats]):
        print(f"  gaps of ~{sum(k) / len(k):6.1f} ms x{len(k):4d}: {min(k):6.1f} .. {max(k):6.1f}, spread {max(k) - min(k):5.1f} ms")
    grid = sum(1 for g in beats if min(g % BUFFER, BUFFER - g % BUFFER) <= RATE // 2000)
    print(f"  {100 * grid / len(beats):.0f}% of gaps are whole device buffers to 0.5 ms (by chance: about 4%)")


if __name__ == "__main__":
    main()
