#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vx::boleto {

// The values a record is built from, by the source names of its field table:
// texts, whole numbers, dates (QDate; an unset date writes zeros), amounts
// (vx::Currency or double for V fields).
using Valores = QHash<QString, QVariant>;

enum class Formato {
    N,  // right-aligned, zero-filled
    A,  // left-aligned, blank-filled; a longer text keeps its first characters
    D6, // ddmmyy
    D8, // ddmmyyyy
    V,  // amount in cents, halves to the even cent, then N
};

enum class Preenchimento { Padrao, ZerosAEsquerda, BrancosADireita, BrancosAEsquerda, ZerosADireita };

struct CampoDeRegistro
{
    int inicio = 0; // 1-based
    int largura = 0;
    Formato formato = Formato::A;
    Preenchimento preenchimento = Preenchimento::Padrao;
    bool corta = false; // a numeric value may keep its first digits
    QString fonte;      // value name, or "=" followed by a constant
    int fim() const { return inicio + largura - 1; }
    bool constante() const { return fonte.startsWith(u'='); }
    // The name the reader gives the field: its source, or "pos-NNN" for a constant or filler.
    QString nome() const;
};

// A record declared once as a field table (one row a field: positions,
// width, format, fill, cut, source), used both to write a line from named
// values and to read a line back into named fields.
class RecordLayout
{
public:
    // Parses a table; positions must be contiguous from 1 and end at `comprimento`.
    static RecordLayout parse(const QString &nome, const QString &texto, int comprimento);

    QString nome() const { return m_nome; }
    int comprimento() const { return m_comprimento; }
    const QList<CampoDeRegistro> &campos() const { return m_campos; }
    bool temCampo(const QString &fonte) const;

    // The line. A number or amount wider than its field stops the run with a
    // message naming `titulo` and the field, unless the field may be cut.
    QString escrever(const Valores &valores, const QString &titulo) const;
    // Each field of the line by name (constants and fillers as "pos-NNN"),
    // as written, fill included.
    QHash<QString, QString> ler(const QString &linha) const;

private:
    QString m_nome;
    int m_comprimento = 0;
    QList<CampoDeRegistro> m_campos;
};

// Fills `texto` as the field asks; `origem` names the field in messages.
QString formatarCampo(const CampoDeRegistro &campo, const QVariant &valor, const QString &titulo, const QString &registro);

// The field tables of every bank, by "<bank>-<layout>-<record>". Registered
// once at start-up by the bank family; asking for a table that is not there
// is a programming error reported as vx::Error.
namespace Layouts {
// `comprimento` 0: the layout of the name gives it (240 or 400); a bank
// whose row declares a longer record passes that length.
void registrar(const QString &nome, const QString &texto, int comprimento = 0);
bool existe(const QString &nome);
// A table may be declared over another one: its first line "base<TAB><name>"
// names the table it starts from, and its fields replace the base's fields
// they cover (a field may cover several, never part of one) or follow them.
// The base named by `texto`, empty when it stands alone.
QString baseDe(const QString &texto);
// The whole table: `textoDaBase` with the fields of `texto` put in.
QString sobreBase(const QString &nome, const QString &texto, const QString &textoDaBase);
// Every table registered, by name.
QStringList nomes();
const RecordLayout &obter(const QString &nome);
// The table of `registro` for a bank whose row names the prefixes
// `registros` ("athena,bradesco"): the first prefix that has it, then the
// "default" one.
const RecordLayout &doBanco(const QString &registros, const QString &layout, const QString &registro);
} // namespace Layouts

} // namespace vx::boleto
