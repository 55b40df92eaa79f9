"""Turns Resources/ into the application package."""
