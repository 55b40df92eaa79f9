"""The clan chat: a Prosody server of its own on the loopback interface, and the sample players who talk in it."""
