#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace vx {

// The values a record is built from, by the source names of its field table:
// texts, whole numbers, dates (QDate; an unset date writes zeros), amounts
// (vx::Currency or double for V fields).
using Valores = QHash<QString, QVariant>;
// The same values as pairs, best given in the order of the fields: a file
// of many records writes them without hashing a name per field.
using ValoresEmOrdem = QList<std::pair<QString, QVariant>>;

enum class Formato {
    N,  // right-aligned, zero-filled
    A,  // left-aligned, blank-filled; a longer text keeps its first characters
    D6, // ddmmyy
    D8, // ddmmyyyy
    V,  // amount in cents, halves to the even cent, then N
    AAAAMMDD, // yyyymmdd
};

enum class Preenchimento { Padrao, ZerosAEsquerda, BrancosADireita, BrancosAEsquerda, ZerosADireita };

struct CampoDeRegistro
{
    int inicio = 0; // 1-based
    int largura = 0;
    Formato formato = Formato::A;
    Preenchimento preenchimento = Preenchimento::Padrao;
    bool corta = false;   // a numeric value may keep its first digits
    bool inteiro = false; // a text that does not fit is an error, never cut
    QString fonte;      // value name, or "=" followed by a constant
    int fim() const { return inicio + largura - 1; }
    bool constante() const { return fonte.startsWith(u'='); }
    // The name the reader gives the field: its source, or "pos-NNN" for a constant or filler.
    QString nome() const;
};

// A record declared once as a field table (one row a field: positions,
// width, format, fill, cut, source), used both to write a line from named
// values and to read a line back into named fields. The columns of a row,
// tab-separated: "start-end", width, format (N, A, D6, D8, AAAAMMDD, V),
// fill ("", "zeros", "brancos", "brancos-esquerda", "zeros-direita"),
// cut ("", "corta": a number may keep its first digits; "inteiro": a text
// may not be cut), source (a value name, "=" and a constant, or empty for a
// filler). The bank remittances and the SINTEGRA file share it.
class RecordLayout
{
public:
    // Parses a table; positions must be contiguous from 1 and end at `comprimento`.
    static RecordLayout parse(const QString &nome, const QString &texto, int comprimento);

    QString nome() const { return m_nome; }
    int comprimento() const { return m_comprimento; }
    const QList<CampoDeRegistro> &campos() const { return m_campos; }
    bool temCampo(const QString &fonte) const;

    // The line. A number or amount wider than its field (or a text of an
    // "inteiro" field) stops the run with a message naming `titulo` and the
    // field, unless the field may be cut.
    QString escrever(const Valores &valores, const QString &titulo) const;
    QString escrever(const ValoresEmOrdem &valores, const QString &titulo) const;
    // Each field of the line by name (constants and fillers as "pos-NNN"),
    // as written, fill included.
    QHash<QString, QString> ler(const QString &linha) const;

private:
    template<typename Busca>
    QString escreverCom(const Busca &valorDe, const QString &titulo) const;

    QString m_nome;
    int m_comprimento = 0;
    QList<CampoDeRegistro> m_campos;
};

// Fills `texto` as the field asks; `origem` names the field in messages.
QString formatarCampo(const CampoDeRegistro &campo, const QVariant &valor, const QString &titulo, const QString &registro);


} // namespace vx
