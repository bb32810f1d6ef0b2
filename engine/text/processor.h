#pragma once

// Instruction sets that hot loops are also compiled for and that the processor is asked for at
// run time: the program itself is built for any processor of its kind.

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// Vectors of 32 bytes (AVX2), and shifts by a count in any register, counts of trailing zeros
// defined at zero and the like (BMI and BMI2): on nearly every x86 processor since about 2013.
#define TALVIRANCE_AVX2_BMI2 __attribute__((target("avx2,bmi,bmi2")))
#endif

namespace talvirance {

// Whether the processor has what TALVIRANCE_AVX2_BMI2 compiles for; false where it is not
// defined.
inline bool hasAvx2AndBmi2() {
#if defined(TALVIRANCE_AVX2_BMI2)
    __builtin_cpu_init(); // in case it is asked before the program's constructors ran
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2");
#else
    return false;
#endif
}

} // namespace talvirance
