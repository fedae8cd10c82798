"""Generators for the puzzle screen's SVG art, animation states and particle effects."""
