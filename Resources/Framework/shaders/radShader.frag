// The texts of a greyed-out layout: one even grey, whatever their colour.
varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

void main()
{
    float coverage = texture2D(u_texture, v_texCoord).a * v_color.a;
    gl_FragColor = vec4(0.5, 0.5, 0.5, 1.0) * coverage;
}
