"""What every feature stands on: the wire, the database, content delivery and the control interface."""
