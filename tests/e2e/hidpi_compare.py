"""Compares a screenshot of the game's panel at 2x with one at 1x: shrunk back by 2x2 boxes the
2x panel is the 1x one, and the board and a label carry detail of their own. Usage:
hidpi_compare.py <1x panel, PPM> <2x panel, PPM> <1 when the game carries its 2x art, else 0>
"""
import sys

def read(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:  # P6, width, height, maximum
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[pos:end]); pos = end
    return int(fields[1]), int(fields[2]), data[pos + 1:]

w1, h1, one = read(sys.argv[1])
w2, h2, two = read(sys.argv[2])
assert (w1, h1, w2, h2) == (800, 572, 1600, 1144), (w1, h1, w2, h2)

def px(img, w, x, y):
    i = 3 * (y * w + x)
    return img[i], img[i + 1], img[i + 2]

def shrunk(x, y):  # the 2x panel's 2x2 box at (x, y) of the 1x panel
    s = [0, 0, 0]
    for dy in (0, 1):
        for dx in (0, 1):
            p = px(two, w2, 2 * x + dx, 2 * y + dy)
            for c in range(3): s[c] += p[c]
    return tuple((v + 2) // 4 for v in s)

# Shrunk back, the 2x panel is the 1x one. The tolerance: the 2x art is not the 1x art doubled
# (its own JPEG, or the 1x resampled up where it has no twin, which a box shrinks back to the
# 1x blurred by an eighth of each step to its neighbours), and the text is drawn at the
# device's pixels (its ink spreads a pixel further either way). A place or a size one logical
# pixel off, a panel not drawn or drawn from the wrong picture, goes far past it.
total, far = 0, 0
for y in range(h1):
    for x in range(w1):
        a, b = px(one, w1, x, y), shrunk(x, y)
        d = sum(abs(a[c] - b[c]) for c in range(3)) / 3
        total += d
        far += d > 48
mean = total / (w1 * h1)
print(f"panel shrunk back: mean difference {mean:.2f} per channel, {far} pixels past 48")
assert mean < 6, "the 2x panel shrunk back is not the 1x panel"
assert far < w1 * h1 // 100, "too many pixels of the 2x panel shrunk back are far from the 1x ones"

def detail(left, top, width, height):
    """Of the 2x2 blocks of a region (in 1x pixels) where the 1x picture has detail, the share
    not one colour at 2x."""
    detailed = blocks = 0
    for y in range(top, top + height - 1):
        for x in range(left, left + width - 1):
            a = px(one, w1, x, y)
            if a == px(one, w1, x + 1, y) and a == px(one, w1, x, y + 1): continue
            blocks += 1
            b = [px(two, w2, 2 * x + dx, 2 * y + dy) for dy in (0, 1) for dx in (0, 1)]
            detailed += any(p != b[0] for p in b)
    return detailed / max(blocks, 1), blocks

for name, region in {"board": (84, 79, 420, 420), "label": (568, 552, 209, 13)}.items():
    share, blocks = detail(*region)
    print(f"{name}: {share:.0%} of {blocks} blocks with detail of their own")
    assert blocks > 100, f"the 1x {name} has no detail to compare"
    assert share >= 0.5, f"the {name} at 2x is the 1x doubled"

def from_upscaled(left, top, width, height):
    """The mean difference per channel between a region at 2x and the 1x region scaled up by the
    tent filter the game stands in with: what the 2x art adds that resampling cannot."""
    def at(x, y):
        return px(one, w1, min(max(x, left), left + width - 1), min(max(y, top), top + height - 1))
    total = 0
    for y in range(top, top + height):
        for x in range(left, left + width):
            for dy in (0, 1):
                for dx in (0, 1):
                    near = [at(x, y), at(x + (1 if dx else -1), y), at(x, y + (1 if dy else -1)),
                            at(x + (1 if dx else -1), y + (1 if dy else -1))]
                    up = [(9 * a + 3 * b + 3 * c + d + 8) // 16 for a, b, c, d in zip(*near)]
                    p = px(two, w2, 2 * x + dx, 2 * y + dy)
                    total += sum(abs(p[k] - up[k]) for k in range(3))
    return total / (width * height * 4 * 3)

board_own = from_upscaled(84, 79, 420, 420)
print(f"board: {board_own:.2f} per channel from the 1x board scaled up")
# The stand-in measures 0.2 (the shading's frames), the 2x art 5.7.
if sys.argv[3] == "1":
    assert board_own >= 2, "the 2x board is its 1x picture scaled up, not the 2x art"
