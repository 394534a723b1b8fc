#pragma once

#include <QList>
#include <QString>

namespace vx::boleto {

class Titulo;

// The 25-digit check key (ASBACE) that the regional state banks carry as
// the barcode's free field: a 23-digit body and two check digits. The digit
// rules are one set; a bank's row says which way it weighs.
struct RegraDaChave
{
    bool ativa = false;        // the bank builds such a key
    bool daEsquerda = false;   // weights paired from the left ("2121...", "765432...") instead of the right
    bool repeteNoDez = false;  // after a raise, a remainder of 10 raises the first digit again
    bool paraModelos = false;  // the bank offers its key to report templates

    // Reads a row cell: empty, or flags separated by commas ("esquerda",
    // "repete10", "modelo") after the word "asbace".
    static RegraDaChave deCelula(const QString &celula);
};

// What the two check digits came from: the digits and how many times the
// first one was raised.
struct DigitosDaChave
{
    int d1 = 0;
    int d2 = 0;
    int elevacoes = 0;
    QString texto() const { return QString::number(d1) + QString::number(d2); }
};

// The two check digits of a body of digits: the first modulo 10 (weights 2,
// 1; a product above 9 counts less 9), the second modulo 11 over the body
// and the first digit (weights 2 to 7); a remainder of 1 raises the first
// digit (9 becomes 0) and computes again, at most ten times. The body must
// be digits only (checked by the caller, which names the field).
DigitosDaChave calcularDigitosDaChave(const QString &corpo, const RegraDaChave &regra);

// One part of a key body, with the caption of the field it comes from.
struct ParteDaChave
{
    QString campo;     // "Conta do beneficiário"
    QString valor;
    int largura = 0;
    // Zero-filled on the left to its width; otherwise it must already have
    // exactly `largura` digits (an account the bank reads as it is).
    bool completaComZeros = true;
};

// The body from its parts. A part with a non-digit, wider than its width
// or short where it is not zero-filled is an error naming the title and
// the field: a key is never short and never made of something else.
QString montarCorpoDaChave(const QList<ParteDaChave> &partes, const Titulo &titulo, const QString &banco);

// The key in groups of four separated by a blank, the 25th digit alone.
QString chaveAgrupada(const QString &chave);

} // namespace vx::boleto
