#pragma once

// Every test program that uses server messages links the field check: a
// read or write of a field that the message's schema does not define (or
// defines with another kind) fails the running test, naming the field. The
// client and the local server must agree on the schemas' fields.

// Held by a test that refuses fields on purpose (a bad push it sends, a
// probe of the refusal itself): while one lives, on any thread, refused
// fields fail nothing.
class CvFieldProblemsAllowed
{
public:
    CvFieldProblemsAllowed();
    ~CvFieldProblemsAllowed();

    CvFieldProblemsAllowed(const CvFieldProblemsAllowed&) = delete;
    CvFieldProblemsAllowed& operator=(const CvFieldProblemsAllowed&) = delete;
};
