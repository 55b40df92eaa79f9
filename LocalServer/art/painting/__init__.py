"""Paints the SVG line drawings as shaded illustrations. drawings/README.md tells what a drawing may say."""
