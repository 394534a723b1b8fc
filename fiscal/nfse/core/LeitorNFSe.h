#pragma once

#include "core/util/IniFile.h"
#include "fiscal/dfe/xml/XmlReader.h"
#include "fiscal/nfse/model/NFSe.h"

#include <QStringList>

#include <optional>

namespace vx::nfse {

class TVIVoNFSeXProvider;

// The base of every city layout's reader: a city's XML or JSON reply, or an
// invoice held as INI text, into the document model. It holds what all
// layout readers share: cleaning a reply before it is parsed, telling an
// NFS-e from an RPS, the services table, the normalisation of item codes,
// city codes and rates, the items held in the Discriminacao text, the
// consultation link, the INI form and the IBS/CBS groups. A reader lives for
// one read.
class TNFSeRClass : public vx::dfe::TVIVoXmlReader
{
public:
    // `nfse` is not owned and must outlive the reader.
    TNFSeRClass(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    ~TNFSeRClass() override;

    TNFSe &NFSe;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TtpXML tpXML = TtpXML::txmlRPS;
    vx::dfe::TVIVoTipoAmbiente Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
    // The city table (one section per IBGE code); not owned.
    const vx::IniFile *IniParams = nullptr;
    // The issuer's state in the settings ("SP"): the provider's state of an
    // INI form whose [Prestador] names none.
    QString UFDoEmitente;

    // What this read found out about its document. They belong to the
    // document read and are not written into the provider, whose settings
    // every later print shares: the caller hands them to this document's print.
    bool DetalharServico() const { return m_detalharServico; }
    bool ImprimirLocalPrestServ() const { return m_imprimirLocalPrestServ; }

    const QStringList &ParamsTab() const { return m_paramsTab; }
    void setParamsTab(const QStringList &linhas) { m_paramsTab = linhas; }

    // The base reads no layout: it raises "<class>.LerXml, não implementado".
    bool LerXml() override;
    virtual bool VerificarSeXmlEhNFSe(const QString &xml) const;
    // A reply cleaned before it is parsed: mis-decoded UTF-8 restored, the
    // escapes the cities write around markup undone, every other "&" escaped.
    // Valid numeric character references are kept, so "&#233;" reads as é.
    virtual QString NormatizarXml(const QString &xml) const;
    // Reads Arquivo (INI text or the name of an INI file) into NFSe.
    virtual bool LerIni();
    bool LerIniRps(const vx::IniFile &ini);
    virtual bool LerIniNfse(const vx::IniFile &ini);

    // Loads the services table: the file of ConfigGeral.IniTabServicos when
    // it exists and holds text, else the built-in table.
    void CarregarIniParamsTab(bool somenteUmaVez);
    QString ObterDescricaoServico(const QString &codigo) const;

    static QString NormatizarItemListaServico(const QString &codigo);
    // A six-digit IBGE code gains its check digit (355030 → 3550308); a
    // seven-digit one is kept; shorter ones are completed with zeros.
    static QString NormatizarCodigoMunicipio(const QString &codigo);
    // The rate in percent, from a layout that declares its rates as fractions
    // (`emFracao`: 0.05 is 5 %) or as percents (kept). Never guessed from the
    // size of the value, so 0.5 % stays 0.5.
    static Decimal NormatizarAliquota(const Decimal &aliquota, bool emFracao);
    QString ObterNomeMunicipioUF(int codigo, QString &uf) const;

    // Appends to NFSe.Servico.ItemServico the items a Discriminacao text
    // holds as a JSON or tabulated list; raises on a malformed JSON list.
    void LerDiscriminacaoComItens(const QString &texto);
    static QString ExtrairListaItens(const QString &texto);
    void LerCampoLink();
    // The note that replaced this one, named by the "NfseSubstituicao"/
    // "SubstituicaoNfse"/"NfseSubstituidora" of a returned NFS-e (`comp`, the
    // element holding its "Nfse"): the note is then a replaced one, whatever
    // its cancellation said.
    void LerNfseSubstituicao(const vx::dfe::TVIVoXmlNode *comp);

    // The IBS/CBS groups.
    virtual void LerINIIBSCBS(const vx::IniFile &ini, TIBSCBSDPS &ibscbs);
    virtual void LerINIIBSCBSValores(const vx::IniFile &ini, Tvalorestrib &valores);
    void LerINIIBSCBSNfse(const vx::IniFile &ini, TIBSCBSNfse &ibscbs);
    void LerXMLIBSCBSDPS(const vx::dfe::TVIVoXmlNode *ibscbs, TIBSCBSDPS &destino);
    void LerXMLIBSCBSNfse(const vx::dfe::TVIVoXmlNode *ibscbs, TIBSCBSNfse &destino);

    // The reading forms of the INI text.
    // "1.234,56", "1,234.56", "1234.56" and " 12,5 " read as numbers; empty
    // or unreadable gives 0.
    static Decimal LerNumeroIni(const QString &valor);
    // dd/MM/yyyy with "/", "-" or "." and an optional time after a blank;
    // a trailing "Z" or offset is dropped. Nothing for text that is no date.
    static std::optional<QDateTime> LerDataIni(const QString &valor);
    // A text whose UTF-8 bytes arrived one per character, decoded again; any
    // other text (one that is not such a mis-decoding) comes back unchanged,
    // so no character is ever lost on the way.
    static QString RepararUtf8(const QString &texto);

protected:
    virtual void Configuracao();
    TVIVoNFSeXProvider &Provider() const { return m_provedor; }
    // Arquivo as an INI: its text when it holds "[", "]" and "=" (with the
    // "\xNN" escapes undone), else the file it names; raises "String INI
    // informada não é válida." or "Arquivo: ... não encontrado.".
    vx::IniFile CarregarIni() const;
    QString QuebradeLinha;

private:
    void lerDiscriminacaoJSON(const QString &lista);
    void lerDiscriminacaoTabulada(QString lista);
    void completarItem(TItemServicoCollectionItem &item, Decimal base);

    TVIVoNFSeXProvider &m_provedor;
    QStringList m_paramsTab;
    vx::IniFile m_iniParamsTab;
    bool m_tabServicosCarregada = false;
    bool m_detalharServico = false;
    bool m_imprimirLocalPrestServ = false;
};

} // namespace vx::nfse
