"""Turns the sources under Resources/ into the application package. docs/resources.md describes them."""
