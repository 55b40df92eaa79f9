// Cuts a picture to a circle with a soft edge.
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_size; // the picture's proportions, the radius, and the opacity from 0 to 255

void main()
{
    float radius = u_size.z;
    if (radius < 0.0001)
        discard;
    float fromCentre = length((v_texCoord - 0.5) * u_size.xy);
    float inside = 1.0 - clamp((fromCentre - radius) / (radius * 0.02), 0.0, 1.0);
    gl_FragColor = texture2D(u_texture, v_texCoord) * inside * u_size.w / 255.0;
}
