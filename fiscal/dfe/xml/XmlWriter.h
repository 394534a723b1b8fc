#pragma once

#include "fiscal/dfe/xml/XmlDocument.h"

#include <QStringList>
#include <QVariant>
#include <memory>

namespace vx::dfe {

class TSignature;

// One broken field rule, kept as data; the alert line is its formatted text.
struct TAlerta
{
    QString ID;
    QString TAG;
    QString Descricao;
    QString Mensagem;
    QString Linha;
};

class TVIVoXmlWriterOptions
{
public:
    virtual ~TVIVoXmlWriterOptions() = default;
    QChar DecimalChar = u'.';
    bool SomenteValidar = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false;
    bool SuprimirDecimais = false;
    // Pattern of an alert line. One without any of %TAGNIVEL%, %TAG%, %ID%,
    // %MSG% and %DESCRICAO% would make every alert the same text: the writer
    // then uses the default pattern. %TAGNIVEL% is the group being written
    // (the item "det nItem=2" of a document), or the field's own tag where
    // the writer names no group.
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha = QStringLiteral(";");
};

// Base of every writer that turns a fiscal document into XML. Each leaf is
// written through GerarCampo, which checks the layout's rule for the field
// and turns every broken rule into an alert instead of failing: the caller
// decides what to do with the alerts.
class TVIVoXmlWriter
{
public:
    TVIVoXmlWriter();
    // A writer that reads the options its owner keeps (a document list keeps
    // them in its settings); they must outlive the writer.
    explicit TVIVoXmlWriter(TVIVoXmlWriterOptions &opcoes);
    virtual ~TVIVoXmlWriter();

    TVIVoXmlDocument &Document() { return *m_document; }
    const QStringList &ListaDeAlertas() const { return m_alertas; }
    const std::vector<TAlerta> &Alertas() const { return m_alertasEstruturados; }
    void LimparAlertas();
    TVIVoXmlWriterOptions &Opcoes() { return *m_opcoes; }
    QString PrefixoPadrao;

    virtual std::unique_ptr<TVIVoXmlNode> CriarElemento(const QString &tag, const QString &ns = {},
                                                        const QString &prefixo = {});
    virtual std::unique_ptr<TVIVoXmlNode> GerarCampo(TVIVoTipoCampo tipo, const QString &id, const QString &tag,
                                                     int min, int max, int ocorrencias, const QVariant &valor,
                                                     const QString &descricao = {}, bool parseTextoXml = true,
                                                     const QString &atributo = {});
    virtual bool GerarXml() = 0;

    void AdicionarAlerta(const QString &id, const QString &tag, const QString &descricao, const QString &alerta);
    std::unique_ptr<TVIVoXmlNode> GerarCNPJCPF(const QString &id1, const QString &id2, const QString &cnpjcpf,
                                               bool obrigatorio = true, bool preencheZeros = true);
    std::unique_ptr<TVIVoXmlNode> GerarCampoCNPJ(const QString &id, const QString &cnpj, int codigoPais,
                                                 bool obrigatorio = true);
    std::unique_ptr<TVIVoXmlNode> GerarSignature(const TSignature &signature);
    virtual QString ObterNomeArquivo() const { return {}; }

protected:
    // Subclasses that keep their own options replace them with their own kind
    // in their constructor.
    void setOpcoes(std::unique_ptr<TVIVoXmlWriterOptions> opcoes);
    void resetDocument();
    // The group the next alerts belong to (%TAGNIVEL%); empty names none.
    void DefinirNivel(const QString &nivel) { m_nivel = nivel; }
    const QString &Nivel() const { return m_nivel; }

private:
    QString m_nivel;
    QStringList m_alertas;
    std::vector<TAlerta> m_alertasEstruturados;
    std::unique_ptr<TVIVoXmlDocument> m_document;
    std::unique_ptr<TVIVoXmlWriterOptions> m_opcoesProprias;
    TVIVoXmlWriterOptions *m_opcoes = nullptr;
};

// The text treatment of written fields: accents folded to ASCII (anything
// else unprintable becomes a blank), runs of blanks collapsed, line breaks
// turned into `quebraLinha`, the result trimmed.
QString TratarTextoXml(bool retirarEspacos, const QString &texto, bool retirarAcentos, bool quebrarLinhas,
                       const QString &quebraLinha);
// The accent folding of the layouts (8-bit Latin-1 first, then the table).
QString FoldAccentsLatin1(const QString &texto);
// Formats a value with exactly `places` decimals, halves away from zero,
// from its exact decimal form. ok is false when the value is no number.
QString FormatarDecimal(const QVariant &valor, int places, bool *ok = nullptr);
// A field value formatted by its type: the text, whether it counts as empty,
// and the sizes to check it against (decimal types count the separator).
struct ValorCampo
{
    QString text;
    bool empty = false;
    int min = 0;
    int max = 0;
    bool espInvalido = false;
};
ValorCampo FormatarValorCampo(TVIVoTipoCampo tipo, const QVariant &valor, int min, int max, int ocorrencias,
                              QChar decimalChar, bool suprimirDecimais);
// Text of a value as passed, for alert brackets and string fields.
QString VariantToText(const QVariant &valor);

} // namespace vx::dfe
