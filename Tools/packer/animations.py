"""Expands an animation source into keyframes that state every value, as the game needs them."""

from .sources import SourceError

KEYS = {"time", "x", "y", "scale", "scaleX", "scaleY", "alpha", "anchor", "effect", "effect_strength"}


def expand_animation(source: dict, stage: dict) -> dict:
    keyframes = []
    for label, steps in source["runs"].items():
        if len(steps) < 2:
            raise SourceError(f'the run "{label}" needs at least two keyframes')
        # Widgets are anchored at their top left corner.
        pose = {"x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "alpha": 255, "anchor": source.get("anchor", [0, 1])}
        for step in steps:
            if unknown := step.keys() - KEYS:
                raise SourceError(f'the run "{label}" has the unknown key "{unknown.pop()}"')
            if "scale" in step:
                pose |= {"scaleX": step["scale"], "scaleY": step["scale"]}
            pose |= {key: value for key, value in step.items() if key in pose}
            keyframe = {"label": label, "frame": len(keyframes), "time": step["time"], **pose}
            keyframe["anchorX"], keyframe["anchorY"] = keyframe.pop("anchor")
            keyframes.append(keyframe | {key: step[key] for key in ("effect", "effect_strength") if key in step})
    return {"stageInfo": stage, "flags": ["fullscreen"] if source.get("fullscreen") else [], "keyframes": keyframes}
