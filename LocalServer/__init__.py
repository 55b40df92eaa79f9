"""A game and content server for development and tests, with an invented world to play in.

core/      the wire, the database, content delivery and the control interface
world/     the sample garments, brands and people, and the binary catalogues made from them
features/  the actions and content of each feature; a new module there is found by itself
art/       draws everything that the world shows

docs/protocol.md tells what is spoken.
"""
