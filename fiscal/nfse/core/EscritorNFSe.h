#pragma once

#include "core/util/Error.h"

#include "core/util/IniFile.h"
#include "fiscal/dfe/xml/XmlWriter.h"
#include "fiscal/nfse/model/NFSe.h"

#include <QStringList>

#include <memory>

namespace vx::nfse {

class TVIVoNFSeXProvider;

// The writer options every city layout shares, over the DF-e kit's.
class TXmlWriterOptions : public vx::dfe::TVIVoXmlWriterOptions
{
public:
    bool AjustarTagNro = true;
    bool NormatizarMunicipios = false;
    vx::dfe::TVIVoTagAssinatura GerarTagAssinatura = vx::dfe::TVIVoTagAssinatura::taSempre;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
};

// The base of every city layout's writer: one service invoice into the RPS
// or DPS its system expects (or a JSON body, or plain text in ConteudoTxt),
// and into the INI form. It holds the settings the provider copies in, the
// layout switches of the city's Params and the routines all layouts share.
// A writer lives for one document.
class TNFSeWClass : public vx::dfe::TVIVoXmlWriter
{
public:
    // `nfse` is not owned and must outlive the writer; DefinirIDRps and
    // DefinirIDDeclaracao write its identifier.
    TNFSeWClass(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    ~TNFSeWClass() override;

    TXmlWriterOptions &Opcoes() { return static_cast<TXmlWriterOptions &>(TVIVoXmlWriter::Opcoes()); }

    TNFSe &NFSe;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    vx::dfe::TVIVoTipoAmbiente Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
    int CodMunEmit = 0;
    QString Usuario, Senha, ChaveAcesso, ChaveAutoriz, FraseSecreta;
    QString CNPJPrefeitura;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString CNPJEmitente;
    vx::dfe::TVIVoTipoCampo FormatoEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    vx::dfe::TVIVoTipoCampo FormatoCompetencia = vx::dfe::TVIVoTipoCampo::tcDatHor;
    TFormatoItemListaServico FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
    TFormatoDiscriminacao FormatoDiscriminacao = TFormatoDiscriminacao::fdNenhum;
    vx::dfe::TVIVoTipoCampo FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe4;
    // The layout writes rates as fractions (5 % as 0.05), not as percents.
    bool DivAliq100 = false;
    int NrMinExigISS = 1;
    int NrMaxExigISS = 1;
    int NrOcorrItemListaServico = 1;
    bool GerarIDRps = false;
    bool GerarNSRps = true;
    // The city table (one section per IBGE code); not owned.
    const vx::IniFile *IniParams = nullptr;

    // The IBS/CBS group's occurrence rules, names and switches.
    int NrOcorrtpOper = 0, NrOcorrindDest = 1, NrOcorrCST = 1, NrOcorrcCredPres = 0, NrOcorrCSTReg = 1,
        NrOcorrtpAmb = 1, NrOcorrfinNFSe = 1, NrOcorrindFinal = 1, NrOcorrcIndOp = 1;
    QString TagIBSCBS = QStringLiteral("IBSCBS");
    QString TagCST = QStringLiteral("CST");
    QString TagCSTReg = QStringLiteral("CSTReg");
    bool GerarDest = true, GerarImovel = true, GerargReeRepRes = true, GerarTribRegular = true, GerargDif = true;

    // The base writes no layout: it raises "<class>.GerarXml, não implementado".
    bool GerarXml() override;
    // The invoice as INI text (CR LF lines, no blank line, ending with CR LF).
    // A list with more entries than its section index can number raises
    // EVIVoNFSeException, so no entry is dropped or written under a cut index.
    virtual QString GerarIni();

    // The lines a text layout filled, joined by CR LF; empty for XML layouts.
    QString ConteudoTxt() const { return m_conteudoTxt.join(QStringLiteral("\r\n")); }
    QStringList &LinhasTxt() { return m_conteudoTxt; }
    // The digits of the invoice's identifier followed by ".xml".
    QString ObterNomeArquivo() const override;

    // "Rps_" / "Dec_" + the digits of the RPS number + the series as it is.
    virtual void DefinirIDRps();
    virtual void DefinirIDDeclaracao();
    virtual std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarCNPJ(const QString &cnpj);
    // "CpfCnpj" with a "Cnpj" child for more than 11 digits, else "Cpf".
    virtual std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarCPFCNPJ(const QString &cpfCnpj);

    // The service with its items consolidated: the sums, the last item's code
    // and rates, and the description built by FormatoDiscriminacao. A copy:
    // the invoice itself keeps its own totals and description, so a second
    // writer over the same invoice starts from what the screen put there.
    TDadosServico MontarDiscriminacao(const TDadosServico &servico) const;
    static QString MontarItemTabulado(const TItemServicoCollectionItem &item, QChar separadorDecimal);
    static QString MontarItemJson(const TItemServicoCollectionItem &item);
    static QString FormatarItemServico(const QString &codigo, TFormatoItemListaServico formato);
    // "filsSemFormatacao", ...: the format a city row names; another name raises.
    static TFormatoItemListaServico FormatoItemDoTexto(const QString &nome);
    // A city row's writer key that names an occurrence switch of `tabela`
    // (name, member): the switch is set and true comes back; a value that is
    // no number raises naming the key.
    template <class Alvo, class Tabela>
    static bool AplicarOcorrencia(Alvo &alvo, const Tabela &tabela, const QString &chave, const QString &valor)
    {
        for (const auto &[nome, campo] : tabela)
            if (chave == QStringView(nome)) {
                bool ok = false;
                const int n = valor.toInt(&ok);
                if (!ok)
                    throw vx::Error(QStringLiteral("Valor inválido para %1 do escritor: %2.").arg(chave, valor));
                alvo.*campo = n;
                return true;
            }
        return false;
    }
    // The model keeps rates as percents; a layout that declares fractions
    // (DivAliq100) gets the percent divided by 100. Nothing is guessed from
    // the size of the value: 0.5 % is 0.5 and written 0.005 as a fraction.
    static Decimal NormatizarAliquota(const Decimal &percentual, bool dividir100);
    QString ObterNomeMunicipioUF(int codigo, QString &uf) const;

    // The IBS/CBS group of the DPS, named by TagIBSCBS.
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarXMLIBSCBSDPS(const TIBSCBSDPS &ibscbs);
    // Whether a note carries any of the group: the recipient's name, the
    // property's CIB, CEP or foreign postal code, or the IBS/CBS situation.
    static bool TemGrupoIBSCBSDPS(const TIBSCBSDPS &ibscbs);
    virtual std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarDestinatario(const TDadosdaPessoa &dest);
    virtual std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarValoresIBSCBS(const Tvalorestrib &valores);

    // The IBS/CBS sections of the INI form.
    virtual void GerarINIIBSCBS(vx::IniFile &ini, const TIBSCBSDPS &ibscbs);
    virtual void GerarINIIBSCBSValores(vx::IniFile &ini, const Tvalorestrib &valores);
    // The IBS/CBS totals of an issued national note.
    void GerarINIIBSCBSNFSe(vx::IniFile &ini, const TIBSCBSNfse &ibscbs);

    // The INI text of an INI object: sections in order, CR LF, no blank line.
    static QString TextoDoIni(const vx::IniFile &ini);
    // The value forms of the INI text, fixed so that the file reads back the
    // same on any machine: "," for decimals, dd/MM/yyyy and hh:mm:ss.
    static QString IniNumero(const Decimal &v);
    static QString IniData(const QDateTime &v);
    static QString IniDataHora(const QDateTime &v);
    // The section name of a list entry: prefix + position in `largura`
    // digits; raises EVIVoNFSeException when the list does not fit.
    static QString SecaoDaLista(const QString &prefixo, qsizetype posicao, int largura);

protected:
    virtual void Configuracao();
    TVIVoNFSeXProvider &Provider() const { return m_provedor; }
    // The section the INI routines are writing.
    QString LSecao;

private:
    std::unique_ptr<vx::dfe::TVIVoXmlNode> Campo(vx::dfe::TVIVoTipoCampo tipo, const QString &tag, int min, int max,
                                                 int ocorrencias, const QVariant &valor,
                                                 const QString &descricao = {});
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerargRefNFSe(const TgRefNFSeCollection &lista);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarIdentificacao(const QString &cnpjcpf, const QString &nif,
                                                              TNaoNIF cNaoNIF);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarEnderecoDestinatario(const Tender &ender);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarEnderecoNacional(const TendNac &endNac);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarEnderecoExterior(const TendExt &endExt);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarImovelIBSCBS(const TDadosimovel &imovel);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarEnderecoImovel(const TenderImovel &ender);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarGrupoReeRepRes(const TgReeRepRes &g);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarDocumento(const TdocumentosCollectionItem &doc);
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerargIBSCBS(const TgIBSCBS &g);

    TVIVoNFSeXProvider &m_provedor;
    QStringList m_conteudoTxt;
};

} // namespace vx::nfse
