// Smooths a picture's outline by averaging along it.
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 u_size;
uniform float u_debug; // 1.0 paints the treated pixels red

vec4 colorAt(vec2 texels)
{
    return texture2D(u_texture, v_texCoord + texels / u_size.xy);
}

float clearAt(float x, float y)
{
    return colorAt(vec2(x, y)).a == 0.0 ? 1.0 : 0.0;
}

void main()
{
    vec2 outward = vec2(clearAt(3.0, 0.0) - clearAt(-3.0, 0.0), clearAt(0.0, 3.0) - clearAt(0.0, -3.0));
    if (outward == vec2(0.0)) {
        gl_FragColor = colorAt(vec2(0.0));
        return;
    }
    vec4 sum = vec4(0.0);
    for (int i = -3; i <= 3; ++i)
        sum += colorAt(float(i) * vec2(-outward.y, outward.x));
    gl_FragColor = u_debug == 1.0 ? vec4(1.0, 0.0, 0.0, 1.0) : sum / 7.0;
}
