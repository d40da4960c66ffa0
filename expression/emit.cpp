#include "expression/emit.hpp"

#include <cassert>

namespace expression {

namespace {

// The steps of one binary operator, by where its operands are. For + and *
// the reversed steps are the plain ones: IEEE addition and multiplication
// give the same result either way round.
struct BinarySteps {
    bool commutative;
    Operation with_constant;          // a = a op c
    Operation reverse_with_constant;  // a = c op a
    Operation x_with_constant;        // push; a = x op c
    Operation with_stack;             // a = s op a
    Operation reverse_with_stack;     // a = a op s
};

constexpr BinarySteps ADD{
    true, Operation::add, Operation::add, Operation::x_add, Operation::add_stack, Operation::add_stack,
};
constexpr BinarySteps SUBTRACT{
    false,
    Operation::subtract,
    Operation::reverse_subtract,
    Operation::x_subtract,
    Operation::subtract_stack,
    Operation::reverse_subtract_stack,
};
constexpr BinarySteps MULTIPLY{
    true,
    Operation::multiply,
    Operation::multiply,
    Operation::x_multiply,
    Operation::multiply_stack,
    Operation::multiply_stack,
};
constexpr BinarySteps DIVIDE{
    false,
    Operation::divide,
    Operation::reverse_divide,
    Operation::x_divide,
    Operation::divide_stack,
    Operation::reverse_divide_stack,
};
constexpr BinarySteps POWER{
    false,
    Operation::power,
    Operation::reverse_power,
    Operation::x_power,
    Operation::power_stack,
    Operation::reverse_power_stack,
};

// min and max give the same result either way round (evaluate.hpp).
constexpr BinarySteps MINIMUM{
    true,
    Operation::minimum,
    Operation::minimum,
    Operation::x_minimum,
    Operation::minimum_stack,
    Operation::minimum_stack,
};
constexpr BinarySteps MAXIMUM{
    true,
    Operation::maximum,
    Operation::maximum,
    Operation::x_maximum,
    Operation::maximum_stack,
    Operation::maximum_stack,
};

const BinarySteps& steps_of(BinaryOperator binary)
{
    switch (binary) {
    case BinaryOperator::add:
        return ADD;
    case BinaryOperator::subtract:
        return SUBTRACT;
    case BinaryOperator::multiply:
        return MULTIPLY;
    case BinaryOperator::divide:
        return DIVIDE;
    case BinaryOperator::minimum:
        return MINIMUM;
    case BinaryOperator::maximum:
        return MAXIMUM;
    case BinaryOperator::power:
        break;
    }
    return POWER;
}

// Every step is owed to a token of its own (a load to its constant or x,
// a fused step to one of its operators, any other step to its operator or
// function), so the steps never outnumber the characters.
void emit(Emitter& emitter, Operation operation, std::uint16_t constant, std::uint16_t exponent = 0)
{
    Program& program = emitter.program;
    assert(program.step_count < MAX_STEPS);
    program.steps[program.step_count++] = {operation, constant, exponent};
}

void emit_push(Emitter& emitter, Operation operation, std::uint16_t constant, std::uint16_t exponent = 0)
{
    ++emitter.stack_size;
    assert(emitter.stack_size <= MAX_STACK);
    if (emitter.stack_size > emitter.program.stack_depth) {
        emitter.program.stack_depth = emitter.stack_size;
    }
    emit(emitter, operation, constant, exponent);
}

void emit_pop(Emitter& emitter, Operation operation)
{
    --emitter.stack_size;
    emit(emitter, operation, 0);
}

// Brings a held-back operand into the accumulator.
void load(Emitter& emitter, Operand operand)
{
    switch (operand.source) {
    case Source::constant:
        emit_push(emitter, Operation::load, operand.slot);
        break;
    case Source::x:
        emit_push(emitter, Operation::load_x, 0);
        break;
    case Source::power:
        emit_push(emitter, Operation::x_power, operand.exponent);
        break;
    case Source::monomial:
        emit_push(emitter, Operation::monomial, operand.slot, operand.exponent);
        break;
    case Source::computed:
        break;
    }
}

bool is_sum(BinaryOperator binary)
{
    return binary == BinaryOperator::add || binary == BinaryOperator::subtract;
}

}  // namespace

Operand combine(Emitter& emitter, BinaryOperator binary, Operand left, Operand right)
{
    const BinarySteps& steps = steps_of(binary);
    const Source l = left.source;
    const Source r = right.source;

    // Held back further: x^k, and c*x^k either way round.
    if (binary == BinaryOperator::power && l == Source::x && r == Source::constant) {
        return {Source::power, 0, right.slot};
    }
    if (binary == BinaryOperator::multiply && l == Source::constant && r == Source::power) {
        return {Source::monomial, left.slot, right.exponent};
    }
    if (binary == BinaryOperator::multiply && l == Source::power && r == Source::constant) {
        return {Source::monomial, right.slot, left.exponent};
    }

    if (is_sum(binary) && r == Source::monomial) {
        load(emitter, left);
        const bool add = binary == BinaryOperator::add;
        emit(emitter, add ? Operation::add_monomial : Operation::subtract_monomial, right.slot, right.exponent);
    } else if (binary == BinaryOperator::add && l == Source::monomial) {
        load(emitter, right);
        emit(emitter, Operation::add_monomial, left.slot, left.exponent);
    } else if (l == Source::x && r == Source::constant) {
        emit_push(emitter, steps.x_with_constant, right.slot);
    } else if (l == Source::constant && r == Source::x && steps.commutative) {
        emit_push(emitter, steps.x_with_constant, left.slot);
    } else if (r == Source::constant) {
        load(emitter, left);
        emit(emitter, steps.with_constant, right.slot);
    } else if (l == Source::constant) {
        load(emitter, right);
        emit(emitter, steps.reverse_with_constant, left.slot);
    } else {
        // A held-back left operand loaded over a computed right one leaves
        // them the wrong way round on the stack.
        load(emitter, left);
        load(emitter, right);
        const bool reversed = l != Source::computed && r == Source::computed;
        emit_pop(emitter, reversed ? steps.reverse_with_stack : steps.with_stack);
    }
    return COMPUTED;
}

Operand apply(Emitter& emitter, Operation function, Operand operand)
{
    load(emitter, operand);
    emit(emitter, function, 0);
    return COMPUTED;
}

Operand loaded(Emitter& emitter, Operand operand)
{
    load(emitter, operand);
    return COMPUTED;
}

Operand choose(Emitter& emitter, Operation choice)
{
    emitter.stack_size -= 2;
    emit(emitter, choice, 0);
    return COMPUTED;
}

void finish(Emitter& emitter, Operand result)
{
    load(emitter, result);
}

}  // namespace expression
