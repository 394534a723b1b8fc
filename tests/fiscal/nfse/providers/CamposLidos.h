#pragma once
// A note read back checked field by field: each field beside the text
// expected of it, and each amount beside the number, named in the failure.
#include "fiscal/dfe/Decimal.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <utility>

namespace vx::test {

template <std::size_t N>
void ConferirCampos(const std::pair<const char *, QString> (&lidos)[N], const std::pair<const char *, QString> (&esperados)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_STREQ(lidos[i].first, esperados[i].first) << "the tables list the fields in another order";
        EXPECT_EQ(lidos[i].second.toStdString(), esperados[i].second.toStdString()) << lidos[i].first;
    }
}

template <std::size_t N> void ConferirValores(const std::pair<vx::dfe::Decimal, const char16_t *> (&valores)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        EXPECT_EQ(valores[i].first, *vx::dfe::Decimal::parse(QStringView(valores[i].second))) << "valor " << i;
}

} // namespace vx::test
