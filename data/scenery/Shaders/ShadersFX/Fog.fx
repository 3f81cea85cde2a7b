// Fog of the day
float fogDensity = #FogDensity#;
float horizonDistance = #HorizonDistance#;
