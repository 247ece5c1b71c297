// The splash screen: the globe of the logo turns until the user confirms.
#pragma once

void LEHRROT();
