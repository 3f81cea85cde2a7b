// Sky of the day
float fogDensity = #FogDensity#;
float3 skyShading = float3(#SkyShadingColor#);
