"""Bends drawings into the figure's pose.

Everything is drawn on a straight, symmetric figure with x = 0 on its centre line, and sleeves on one straight arm
with x = 0 on the bone. That lets half a drawing stand for the whole and one sleeve serve both arms.
"""

from dataclasses import dataclass, replace
from functools import cached_property

import numpy as np

from .curves import MIRROR
from .drawing import Mark

CENTRE_X = 576
LEFT, RIGHT = 1, -1  # The figure's own sides: its left is on the viewer's right.
_SHOULDER = np.array([96.0, 338.0])
_HEIGHTS = np.arange(-200.0, 1800.0)


class Profile:
    """A quantity that varies smoothly with height on the canvas."""

    def __init__(self, stops: dict[float, float], smoothing: int = 81):
        window = np.hanning(smoothing)
        values = np.interp(_HEIGHTS, list(stops), list(stops.values()))
        self.values = np.convolve(np.pad(values, smoothing // 2, "edge"), window / window.sum(), "valid")

    def __call__(self, y):
        return np.interp(y, _HEIGHTS, self.values)


@dataclass(frozen=True)
class Arm:
    """Degrees away from the body, and foreshortening, along the arm."""

    angle: Profile
    stretch: Profile = Profile({0: 1})

    @cached_property
    def _bone(self):
        angles = np.radians(self.angle.values)
        bone = np.cumsum(np.column_stack([np.sin(angles), np.cos(angles)]) * self.stretch.values[:, None], axis=0)
        return bone - bone[np.searchsorted(_HEIGHTS, _SHOULDER[1])]

    def bend(self, curve):
        """The curve relative to the shoulder joint, with x pointing away from the body."""
        x, y = curve.T
        angles = np.radians(self.angle(y))
        return np.column_stack([np.interp(y, _HEIGHTS, self._bone[:, 0]) + x * np.cos(angles),
                                np.interp(y, _HEIGHTS, self._bone[:, 1]) - x * np.sin(angles)])


@dataclass(frozen=True)
class Pose:
    """`sway` moves the centre line, `tilt` slopes it, and `stride` moves the right leg alone."""

    arms: dict[int, Arm]
    sway: Profile = Profile({0: 0})
    tilt: Profile = Profile({0: 0})
    stride: Profile = Profile({0: 0})

    def place(self, marks, side: int = LEFT) -> list[Mark]:
        """The marks on the canvas. Those drawn on an arm go on the arm of `side`, unless they name their own."""
        return [mark.moved(self._rig(mark.attributes.get("data-rig", "body"), side)) for mark in map(_unfold, marks)]

    def _rig(self, name, side):
        return {
            "body": lambda curve: self._on_body(curve, 2),
            "drape": self._draped,
            "arm": lambda curve: self._on_arm(curve, side),
            "left-arm": lambda curve: self._on_arm(curve, LEFT),
            "right-arm": lambda curve: self._on_arm(curve, RIGHT),
            "fixed": lambda curve: curve + (CENTRE_X, 0),
        }[name]

    def _on_body(self, curve, parting):
        """`parting` is the half width over which the cloth between the legs takes up the stride."""
        x, y = curve.T
        on_right_leg = np.clip(0.5 - x / (2 * parting), 0, 1)
        return np.column_stack([CENTRE_X + x + self.sway(y) + self.stride(y) * on_right_leg, y + x * self.tilt(y)])

    def _draped(self, curve):
        """A skirt follows the striding leg, and swings out on the other side to hang in balance."""
        x, y = curve.T
        return self._on_body(curve, 60) - np.outer(self.stride(y) * np.clip(x / 300, 0, 0.6), (1, 0))

    def _on_arm(self, curve, side):
        """The cap of the shoulder stays with the body, however far the arm is raised."""
        freedom = 1 - np.clip((452 - curve[:, 1:] - 0.7 * curve[:, :1]) / 140, 0, 1) ** 2
        bent = self.arms[side].bend(curve) * freedom + (curve - (0, _SHOULDER[1])) * (1 - freedom)
        return self._on_body((_SHOULDER * (side, 1))[None], 2) + bent * (side, 1)


def _unfold(mark: Mark) -> Mark:
    """Adds the mirrored half: "sym" joins it on at the centre line, "pair" sets it opposite."""
    if "sym" in mark.words:
        return mark.moved(lambda half: np.vstack([half[::-1] * MIRROR, half]))
    if "pair" in mark.words:
        return replace(mark, curves=mark.curves + tuple(curve * MIRROR for curve in mark.curves))
    return mark


# Weight on the left leg, left hand on the hip, head tipped towards the higher shoulder.
STANDING = Pose(
    arms={LEFT: Arm(Profile({505: 40, 555: -47, 680: -47, 705: -36}, 31), Profile({520: 1, 560: 0.88, 700: 0.92})),
          RIGHT: Arm(Profile({505: 7, 555: 2, 680: 3, 705: 9}, 31))},
    sway=Profile({-100: -20, 260: -2, 400: -5, 530: 5, 660: 22, 800: 20, 1000: 6, 1360: -14, 1500: -14}),
    tilt=Profile({250: -0.05, 310: 0.055, 420: 0.05, 530: -0.02, 640: -0.075, 1000: -0.07, 1400: -0.04}),
    stride=Profile({720: 0, 1000: -3, 1360: -52, 1500: -66}),
)

# An invisible dress form, for product shots.
_HANGING = Arm(Profile({505: 12, 555: 5}, 31))
STILL = Pose(arms={LEFT: _HANGING, RIGHT: _HANGING}, stride=Profile({720: 0, 1500: -14}))
