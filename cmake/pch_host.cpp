// The one source of a precompiled-header host: the header set is the whole point.
