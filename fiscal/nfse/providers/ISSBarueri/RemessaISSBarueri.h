#pragma once

#include "fiscal/nfse/model/NFSe.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx::nfse::barueri {

// Barueri takes its RPS as a fixed-width text file (the remittance) and
// answers with another (the return file). Every record is one table of
// fields: the writer lays the fields out from the note, the reader gives the
// same positions back to the note, so both sides of a record cannot drift
// apart.
enum class Alinhamento : std::uint8_t { Esquerda, Direita };

struct CampoFixo
{
    QString nome;  // names the field in the writer's alerts
    int inicio;    // first position, from 1
    int largura;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    QChar preenchimento = u' ';
    // The field's text from the note; null writes blanks.
    std::function<QString(const TNFSe &)> valor;
    // The field's text (blanks trimmed) back into the note; null skips it.
    std::function<void(TNFSe &, const QString &)> ler;
    // The layout fills the text as it is, cut silently (numbers already
    // formatted to the width); only free texts report a cut.
    bool avisarCorte = true;
};
using RegistroFixo = std::vector<CampoFixo>;

// The record from the note. A text longer than its field is cut to its
// first characters, as the layout says, and `cortes` names the field and
// the lost text, so the user learns what did not go.
QString EscreverRegistro(const RegistroFixo &registro, const TNFSe &nota, QStringList *cortes = nullptr);
// The fields of a line into the note; a line shorter than a field gives the
// part it has.
void LerRegistro(const RegistroFixo &registro, const QString &linha, TNFSe &nota);

// The RPS record (type 2, 1970 characters); the reader of the same table
// reads a remittance back.
const RegistroFixo &RegistroDoRps();
// The note record of the return file (type 2), read only.
const RegistroFixo &RegistroDaNotaRetornada();

// An amount as its cents, right-aligned and zero-filled to 15 characters.
QString Centavos(const Decimal &valor);

struct Retencao
{
    QString codigo; // "01" IR, "02" PIS, "03" COFINS, "04" CSLL
    Decimal valor;
};
// The federal taxes the note retains above zero, in the layout's order.
QList<Retencao> RetencoesDoRps(const TNFSe &nota);
// The type-3 record of one retention (18 characters).
QString RegistroDeRetencao(const Retencao &r);

// The RPS record followed by its type-3 records, each line ending in CR LF;
// `cortes` as in EscreverRegistro.
QString TextoDoRps(const TNFSe &nota, QStringList *cortes = nullptr);

// The identification the header carries: the first note's own, its RPS
// number when it has none, or `agora` as "yyyyMMddzzz" for a cancellation.
QString IdentificacaoDaRemessa(const TNFSe &primeira, const QDateTime &agora);
// Header (25), RPS texts as written, trailer (38): the whole remittance.
QString MontarRemessa(const QString &inscricaoMunicipal, const QString &identificacao, const QString &textosDosRps,
                      const QList<const TNFSe *> &notas);

// The city's taxation types "1" to "4"; any other text is the first, with
// `ok` false. The code of a type the city does not use is empty.
TTipoTributacaoRPS TipoTributacaoDoCodigo(QStringView codigo, bool *ok = nullptr);
QString CodigoDoTipoTributacao(TTipoTributacaoRPS tipo);

// The return file: a line of 1972 characters or more whose first character
// is 1, 2, 3 or 9 carries error codes from position 1971.
bool EhLinhaComErros(const QString &linha);
QStringList CodigosDaLinha(const QString &linha);

struct ErroDeRemessa
{
    QString codigo, descricao, correcao;
};
// The entry of a return code, letter case ignored; a code not in the table
// is "999", "Desconhecido".
const ErroDeRemessa &ErroDaRemessa(const QString &codigo);
int TamanhoDaTabelaDeErros();

// The lines of a return file (CR LF, LF alone accepted too).
QStringList LinhasDoArquivo(const QString &texto);
// The remittance identification of a header line (after "PMB002").
QString IdentificacaoDoCabecalho(const QString &linha);

// Whether a text is an RPS as the writer left it (a saved RPS file): its
// first record is the RPS record, not a return file's header.
bool EhTextoDeRps(const QString &texto);
// Reads that text back: the RPS record by its own table, then its type-3
// retentions.
void LerTextoDeRps(const QString &texto, TNFSe &nota);

// Reads a whole return file into the note: header, note record, its service
// items (type 3) and other values (type 4); `quebra` is the layout's line
// break inside texts.
void LerArquivoDeRetorno(const QString &texto, TNFSe &nota, const QString &quebra);

} // namespace vx::nfse::barueri
