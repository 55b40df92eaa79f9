package com.velloquin.tivrofashion;

/** How an outside service answers. */
enum Outcome {
    SUCCESS,
    CANCEL,
    FAILURE,
    /** A payment that the bank has still to approve. */
    DEFERRED,
    /** Not yet: the request waits until another outcome is scripted. */
    PENDING
}
