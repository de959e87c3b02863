namespace jet { int placeholder_jet = 0; }
