"""Whether a screenshot shows a picture sharp at a device pixel ratio that need not be whole: the
picture's first device pixel stands within half a device pixel of where the page puts its corner,
each device pixel from there shows a picture pixel that lies under it, unblended, and each picture
pixel is a block of as many whole device pixels as the ratio has room for or one more, none lost
and none doubled; shrunk, each device pixel shows a picture pixel of its own. Worked out here from
the ratio and the page's own pixels alone, never from the program's code."""

import math

import numpy

EPSILON = 1e-4


class Axis:
    """One direction of a picture: `start` in the content and `length` in page pixels, the page
    scrolled by `scroll` page pixels, shown at `ratio` device pixels to the page pixel on device
    pixels `first` to `end` of the screenshot."""

    def __init__(self, start, length, scroll, ratio, first, end):
        self.length, self.ratio = length, ratio
        exact = (start - scroll) * ratio
        self.origins = [o for o in (math.floor(exact), math.ceil(exact))
                        if abs(o - exact) <= 0.5 + EPSILON]
        self.origins = sorted(set(self.origins))
        low = self.origins[0] - 2
        high = self.origins[-1] + math.ceil(length * ratio) + 2
        self.first, self.end = max(first, low), min(end, high)
        self.cut_before, self.cut_after = self.first > low, self.end < high
        if ratio >= 1 - EPSILON:
            whole = round(ratio)
            self.blocks = ((whole, whole) if abs(ratio - whole) < EPSILON
                           else (math.floor(ratio), math.ceil(ratio)))
        else:
            self.blocks = (1, 1)

    def candidates(self, origin):
        """For each device pixel, the picture pixels under it, counted from 1; 0 stands before
        the picture and length + 1 after it."""
        rows = []
        for pixel in range(self.first, self.end):
            inside = pixel - origin
            low = math.floor(inside / self.ratio + EPSILON)
            high = math.ceil((inside + 1) / self.ratio - EPSILON) - 1
            rows.append(sorted({min(max(k, -1), self.length) + 1 for k in range(low, high + 1)}))
        width = max(len(row) for row in rows)
        return numpy.array([row + row[-1:] * (width - len(row)) for row in rows])


def arrange(axis, candidates, fits, same, alike, strict):
    """The picture pixel each device pixel shows, one of its candidates that `fits`, such that the
    pixels follow in order as blocks of the sizes the axis allows; None when there is no way.
    `same` says whether a device pixel's whole row (or column) is the one before it again, and
    `alike` whether two of the picture's rows are: a block goes on only over the same rows, and the
    next one starts on the same row only where the picture's two rows are alike, or, when `strict`
    (every row of the picture shown), exactly there."""
    shortest, longest = axis.blocks
    after = axis.length + 1

    def inside(shown):
        return 0 < shown < after

    states = {}
    for choice in set(candidates[0][fits[0]]):
        if axis.cut_before or choice == 0:
            states[(choice, 1 if inside(choice) else 0)] = None
    trail = [states]
    for position in range(1, len(candidates)):
        following = {}
        for (shown, run) in states:
            for choice in set(candidates[position][fits[position]]):
                if choice == shown:
                    if inside(shown) and (run + 1 > longest or not same[position]):
                        continue
                    state = (choice, run + 1 if inside(choice) else 0)
                else:
                    if choice < shown or axis.ratio >= 1 - EPSILON and choice > shown + 1:
                        continue
                    ended_whole = run >= shortest or (axis.cut_before and run == position)
                    if inside(shown) and not ended_whole:
                        continue
                    if alike(shown, choice) and not same[position]:
                        continue
                    if strict and same[position] and not alike(shown, choice):
                        continue
                    state = (choice, 1 if inside(choice) else 0)
                following.setdefault(state, (shown, run))
        if not following:
            return None
        states = following
        trail.append(states)
    ends = [s for s in states if s[0] == after or axis.cut_after]
    if not ends:
        return None
    state = ends[0]
    shown = []
    for states in reversed(trail):
        shown.append(state[0])
        state = states[state]
    return numpy.array(shown[::-1])


def check(shot, picture, background, across, down):
    """Whether the screenshot (rows × columns × 3) shows `picture` (rows × columns × 3, as the page
    shows it one to one) sharp along the axes `across` and `down`: None when it does, else what is
    wrong."""
    framed = numpy.empty((picture.shape[0] + 2, picture.shape[1] + 2, 3), dtype=picture.dtype)
    framed[:] = background
    framed[1:-1, 1:-1] = picture
    seen = shot[down.first:down.end, across.first:across.end]
    same_rows = numpy.concatenate([[False], (seen[1:] == seen[:-1]).all((1, 2))])
    same_columns = numpy.concatenate([[False], (seen[:, 1:] == seen[:, :-1]).all((0, 2))])

    def rows_alike(a, b):
        return bool((framed[a] == framed[b]).all())

    def columns_alike(a, b):
        return bool((framed[:, a] == framed[:, b]).all())

    # With every column of the picture shown, two rows look alike on the screen exactly where they
    # are alike in the picture; and the other way round.
    all_columns_shown = across.ratio >= 1 - EPSILON and not (across.cut_before or across.cut_after)
    all_rows_shown = down.ratio >= 1 - EPSILON and not (down.cut_before or down.cut_after)
    words = []
    for top in down.origins:
        for left in across.origins:
            rows, columns = down.candidates(top), across.candidates(left)
            # Which device pixels show a colour that no picture pixel under them has.
            shown = framed[rows[:, :, None, None], columns[None, None, :, :]]
            matches = (seen[:, None, :, None, :] == shown).all(-1)
            foreign = int((~matches.any((1, 3))).sum())
            where = f"from ({left}, {top}): {foreign} of {seen.shape[0] * seen.shape[1]} device" \
                " pixels show a colour no picture pixel under them has"
            row_fits, column_fits = matches.any(3).all(2), matches.any(1).all(0)
            # Judged pixel by pixel, rows or columns of the picture that look alike at a place may
            # both seem to fit there; judged again along the other's arrangement, only one does.
            shown_rows = arrange(down, rows, row_fits, same_rows, rows_alike, all_columns_shown)
            shown_columns = arrange(across, columns, column_fits, same_columns, columns_alike,
                                    all_rows_shown)
            for _ in range(4):
                if shown_rows is None or shown_columns is None:
                    break
                if (seen == framed[shown_rows][:, shown_columns]).all():
                    return None
                row_fits = (seen[:, None] == framed[rows][:, :, shown_columns]).all((2, 3))
                shown_rows = arrange(down, rows, row_fits, same_rows, rows_alike,
                                     all_columns_shown)
                if shown_rows is None:
                    break
                column_fits = (seen[:, :, None] == framed[shown_rows][:, columns]).all((0, 3))
                shown_columns = arrange(across, columns, column_fits, same_columns,
                                        columns_alike, all_rows_shown)
            if shown_rows is None or shown_columns is None:
                lines = " and ".join(n for n, a in (("rows", shown_rows), ("columns", shown_columns))
                                     if a is None)
                words.append(f"{where}, and the {lines} make no sharp blocks")
            else:
                words.append(f"{where}, and no blocks of its rows and columns show it")
    return "; ".join(words)
