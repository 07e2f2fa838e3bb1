#pragma once
// The run-time error of the attendant protocol code: a number and a description,
// as an error record writes them ("6: Overflow"). Codecs and table accessors
// raise it; every parser catches it, writes the record and drops the message.
#include <QByteArray>
#include <exception>

namespace pultora {

class LinkError : public std::exception {
public:
    LinkError(int number, QByteArray description)
        : m_number(number), m_description(std::move(description)) {}

    int number() const { return m_number; }
    const QByteArray& description() const { return m_description; }
    // The error text of an error record: number, ": ", description.
    QByteArray text() const { return QByteArray::number(m_number) + ": " + m_description; }
    const char* what() const noexcept override { return m_description.constData(); }

    // The errors this code raises, numbered as the console's error records always were.
    static LinkError invalidArgument() { return {5, "Invalid procedure call or argument"}; }
    static LinkError overflow() { return {6, "Overflow"}; }
    static LinkError outOfRange() { return {9, "Subscript out of range"}; }
    static LinkError typeMismatch() { return {13, "Type mismatch"}; }
    static LinkError objectNotSet() { return {91, "Object variable or With block variable not set"}; }

private:
    int m_number;
    QByteArray m_description;
};

} // namespace pultora
