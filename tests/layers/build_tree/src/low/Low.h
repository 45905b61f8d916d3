/*
 * Declares two functions with separate sources: Low in Low.cpp, UsesHigh in Allowed.cpp.
 */
#pragma once
int Low();
int UsesHigh();
