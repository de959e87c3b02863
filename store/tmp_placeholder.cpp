namespace savorin { int placeholder_store = 0; }
