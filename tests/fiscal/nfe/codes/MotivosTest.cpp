/*
 * Pins the NF-e status texts: the message shown for a code, the size of the status table, and
 * which codes have an entry in it.
 */
#include "fiscal/nfe/codes/MotivosNFe.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::nfe {
namespace {

TEST(MotivosNFe, TextosPublicadosPorCodigo)
{
    struct Caso
    {
        int codigo;
        const char *esperado;
    } casos[] = {
        {0, "Motivo Desconhecido"},
        {100, "Motivo: 100 -> Autorizado o uso da NF-e"},
        {101, "Motivo: 101 -> Cancelamento de NF-e homologado"},
        {113, ""}, // between the ranges the screen explains
        {566, ""},
        {-1, ""},
        {1000, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(fncRetornoMotivoNfe(c.codigo), QString::fromUtf8(c.esperado));
    }
    // An exact count, so adding or removing a status means updating it here.
    EXPECT_EQ(QuantidadeDeStatusNFe(), 253);
    for (int codigo : {112, 128, 135, 136, 201, 299, 301, 407, 420, 454, 478, 494, 565, 568, 580, 588, 599, 619, 630, 635})
        EXPECT_FALSE(TextoDoStatusNFe(codigo).isEmpty()) << codigo;
    // Gaps beside filled codes: 407 has a text, 408 has none.
    for (int codigo : {408, 412, 455, 500, 571, 600, 620, 636})
        EXPECT_TRUE(TextoDoStatusNFe(codigo).isEmpty()) << codigo;
}

} // namespace
} // namespace vx::nfe
