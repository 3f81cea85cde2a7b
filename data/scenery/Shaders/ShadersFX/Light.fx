// Light limit of the day
float diffuseLimit = #diffuselimitvalue#;
