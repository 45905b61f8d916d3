/*
 * Declares the number that Top and UsesHigh both hand on unchanged.
 */
#pragma once
int High();
