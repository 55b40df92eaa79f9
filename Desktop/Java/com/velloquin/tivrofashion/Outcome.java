package com.velloquin.tivrofashion;

/** How an outside service answers. */
enum Outcome {
    SUCCESS,
    CANCEL,
    FAILURE,
    /** Not yet: the request waits until another outcome is scripted. */
    PENDING
}
