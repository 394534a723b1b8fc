#pragma once

#include "fiscal/dfe/xml/XmlReader.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/model/NFSe.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace vx::dfe {
class TVIVoXmlDocument;
class TVIVoXmlNode;
class TVIVoXmlWriter;
} // namespace vx::dfe

namespace vx::nfse {

// A code table of a city layout as data: the text each value is written as,
// and the value each text reads as. A value without a text writes the empty
// text; a text not in the list reads as the list's first value, ignoring
// letter case.
struct TabelaDeCodigos
{
    QList<QPair<int, QString>> escrita;
    QList<QPair<QString, int>> leitura;

    QString Texto(int valor) const;
    int Valor(QStringView texto, bool *achou = nullptr) const;
};

// One row of a message's field table: the element, where its value lives in
// the note, its kind, occurrence and bounds, and (for groups and lists) the
// rows below it. The writer and the reader of a layout both run from the
// same rows, so what one writes the other reads back into the same field.
struct CampoDoLeiaute
{
    enum class Tipo { Valor, Grupo, Lista };
    Tipo tipo = Tipo::Valor;
    QString elemento;
    vx::dfe::TVIVoTipoCampo formato = vx::dfe::TVIVoTipoCampo::tcStr;
    int min = 0, max = 0;
    int ocorrencia = 0; // 1: always; 0: only when filled
    QString descricao;
    // The value of the note (the item's, in a list: `item` >= 0), as the
    // field rule takes it; and its store from what was read.
    std::function<QVariant(const TNFSe &, int item)> valor;
    std::function<void(TNFSe &, int item, const QVariant &lido)> gravar;
    // A group or value written only when this holds; the reader ignores it.
    std::function<bool(const TNFSe &, int item)> quando;
    // Lists: how many items the note has, and a new one for the reader
    // (its position).
    std::function<int(const TNFSe &)> quantos;
    std::function<int(TNFSe &)> novo;
    std::vector<CampoDoLeiaute> filhos;
};
using TabelaDeCampos = std::vector<CampoDoLeiaute>;

// Row builders, so a layout's table reads as the table it is.
CampoDoLeiaute Texto(const QString &elemento, int min, int max, int ocorrencia, QString TNFSe::*campo);
CampoDoLeiaute ValorDe(const QString &elemento, vx::dfe::TVIVoTipoCampo formato, int min, int max, int ocorrencia,
                       std::function<QVariant(const TNFSe &, int)> valor,
                       std::function<void(TNFSe &, int, const QVariant &)> gravar);
CampoDoLeiaute Codigo(const QString &elemento, int min, int max, int ocorrencia, const TabelaDeCodigos &tabela,
                      std::function<int(const TNFSe &)> valor, std::function<void(TNFSe &, int)> gravar);
CampoDoLeiaute Grupo(const QString &elemento, TabelaDeCampos filhos, std::function<bool(const TNFSe &, int)> quando = {});
CampoDoLeiaute Lista(const QString &elemento, std::function<int(const TNFSe &)> quantos, std::function<int(TNFSe &)> novo,
                     TabelaDeCampos filhos);

// The rows written below `pai` through the writer's field rule (its alerts
// included). Values are element text, so "&", "<" and quotes are escaped
// once, by the document.
void EscreverCampos(vx::dfe::TVIVoXmlWriter &escritor, vx::dfe::TVIVoXmlNode &pai, const TabelaDeCampos &tabela,
                    const TNFSe &nota, int item = -1);
// The first text of the table, over the note, longer than its row allows
// (its element, caption, length and the most it takes); none when all fit.
struct TextoMaisLongo
{
    QString elemento, descricao;
    int tamanho = 0, maximo = 0;
};
std::optional<TextoMaisLongo> PrimeiroTextoMaisLongo(const TabelaDeCampos &tabela, const TNFSe &nota, int item = -1);
// The root of a document a layout reads: `doc` loaded from `xml` by the
// safe parser; an empty text or a document without a root is refused with
// the component's message.
const vx::dfe::TVIVoXmlNode &RaizDoDocumento(vx::dfe::TVIVoXmlDocument &doc, const QString &xml);

// The first element of that local name at or below `de`, depth first, in
// document order; null when there is none.
const vx::dfe::TVIVoXmlNode *ProcurarElemento(const vx::dfe::TVIVoXmlNode *de, const QString &nome);

// The rows read from the children of `pai` in any namespace; a missing
// element leaves its field as it was.
void LerCampos(const vx::dfe::TVIVoXmlNode &pai, const TabelaDeCampos &tabela, TNFSe &nota, int item = -1);

// One member of a JSON layout's field table: its key (or the rule that picks
// it from the note), where its value lives, and the members of an object.
// Members are written in the table's order, every one of them, also when
// empty or zero.
struct CampoJson
{
    QString chave;
    // The rule that picks the key from the note (cpf or cnpj), and the other
    // keys it can give, which the reader tries too.
    std::function<QString(const TNFSe &)> escolherChave;
    QStringList outrasChaves;
    std::function<QJsonValue(const TNFSe &)> valor;     // empty for objects
    // A value already JSON text (an array of ordered objects), instead of `valor`.
    std::function<QByteArray(const TNFSe &)> bruto;
    std::function<void(TNFSe &, const QJsonValue &)> gravar;
    std::vector<CampoJson> filhos; // an object member
};
using TabelaJson = std::vector<CampoJson>;

// JSON row builders: a text member, an object of members, and a value of the
// service's totals as a JSON number.
CampoJson JsonTexto(const QString &chave, std::function<QString(const TNFSe &)> valor,
                    std::function<void(TNFSe &, const QString &)> gravar);
CampoJson JsonObjeto(const QString &chave, std::vector<CampoJson> filhos);
CampoJson JsonValor(const QString &chave, Decimal TValores::*campo);
// An amount as a JSON number and back, exact to four places.
QJsonValue NumeroJson(const Decimal &valor);
Decimal DecimalDoJson(const QJsonValue &valor);
// What the typed reader gave for a decimal element.
Decimal DecimalLido(const QVariant &valor);

// The compact JSON text of the table's members in order.
QByteArray EscreverJson(const TabelaJson &tabela, const TNFSe &nota);
// The members present in `objeto` into the note, each under any key its rule
// can give.
void LerJson(const QJsonObject &objeto, const TabelaJson &tabela, TNFSe &nota);
// A text as a whole number for a layout that carries numbers; letters raise
// EVIVoNFSeException naming the field, so a bad number never goes out as 0.
qint64 InteiroDoCampo(const QString &texto, const QString &campo);

// The reply of a JSON system before it is read: the XML declaration a server
// may put first goes, and the stray quote of "\"}\"}" too.
QString TratarRetornoJson(const QString &texto);
// The error object ("Message": Code, Message, MessageDev, Detail, DetailDev,
// DetailError) of a JSON reply into the response: the code is the three
// characters from the sixth of Code.
struct TNFSeWebserviceResponse;
void LerMensagemErroJson(const QJsonObject &o, TNFSeWebserviceResponse &r);

// A text as element content: "&", "<", ">" and quotes as references. The
// messages that are assembled as text put every value through this once.
QString EscaparValor(const QString &texto);

// The first element of a document, by its local name; empty when the text is
// not XML. A reader decides the kind of a document by this, never by a word
// somewhere in its text.
QString ElementoRaiz(const QString &xml);

// The accented letters some city systems write as HTML entities
// ("&atilde;", "&Ccedil;", "&#45;") turned into the letters; any other text
// stays as it is.
QString LetrasDasEntidades(QString texto);

// The common reading of an XML reply: "X201" for an empty one, the root to
// `ler`, "X999" "Erro de Conexão: ..." for any failure while reading.
void TratarRespostaXml(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &raiz)> &ler);

} // namespace vx::nfse

namespace vx::nfse {

// The HTML entities of the accented Portuguese letters ("&atilde;",
// "&ccedil;" ...), which some systems write in their replies and no XML
// parser knows, turned into their letters; also when escaped once more
// ("&amp;atilde;"). Every other text stays as it is.
QString TrocarEntidadesDeLetras(const QString &texto);

} // namespace vx::nfse

namespace vx::nfse {

// The reply element of a SOAP system reached by `nomes` (the first at any
// depth, the others below it), as XML, read by the safe parser; a level
// that holds its document as escaped text is read once more. The HTML
// entities of accented letters become their letters first. Empty when the
// reply has no such element or is no XML.
QString ElementoDaRespostaSoap(const QString &retorno, const QStringList &nomes);

} // namespace vx::nfse

namespace vx::dfe {
class TDFeSSL;
}

namespace vx::nfse {

struct PedidoNoFio;

// The trimmed text of a child element (any namespace); empty without one.
QString TextoDoFilho(const vx::dfe::TVIVoXmlNode &pai, const QString &nome);
// A reply message loaded for reading: "X201" for an empty one, "X999" for
// one that is no XML; false then, with nothing else read.
bool CarregarResposta(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc);

} // namespace vx::nfse

namespace vx::nfse {

// A date of a city's reply in the ISO form, "yyyy-MM-ddTHH:mm:ss" or the
// day alone (midnight); invalid for any other text.
QDateTime DataHoraDoTexto(const QString &texto);

} // namespace vx::nfse
