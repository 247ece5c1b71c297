# The toolkit's built-in button picture, compiled from pixel art.
orbisduo_pixel_art(orbisduo_graphics_toolkit pictures pictures/button.txt)
