namespace savorin { int placeholder_ui = 0; }
