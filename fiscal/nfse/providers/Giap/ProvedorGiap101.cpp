/*
 * Sends notes through Giap in layout 1.01 by keeping the ABRASF 1.0 batch and replacing what
 * surrounds it: the transport, the reading of errors and the document of an accepted note. The
 * constructor settles which services exist and which messages go unsigned; CriarEscritor and
 * CriarTransporte then supply the writer and the wire from that configuration. Replies pass
 * through `tratar`, which records errors first and hands the root on only when there are none. The
 * writer looks at the note's `tpXML` to choose between the inherited RPS and its own CompNfse
 * tree.
 */
#include "fiscal/nfse/providers/Giap/ProvedorGiap101.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/Giap/ProvedorGiap.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

TVIVoNFSeProviderGiap101::TVIVoNFSeProviderGiap101(const LinhaDoProvedor &linha, TConfiguracoesNFSe &c,
                                                   vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : OperacoesGiap(linha, c, ssl, d)
{
    TConfigGeral &g = ConfigGeral();
    // The transport carries this key in a header, so the provider has to ask for it.
    g.Autenticacao.RequerChaveAutorizacao = true;
    TVIVoNFSeXServicosDispobilizados &s = g.ServicosDisponibilizados;
    s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
    s.ConsultarSituacao = s.ConsultarLote = s.ConsultarNfse = false;
    // The reply to a send holds the notes: there is no batch to follow up.
    g.ConsultaSitLote = g.ConsultaLote = false;
    // The query and the cancellation are Giap's plain messages: unsigned.
    for (const QString &m : {u"ConsultarNFSeRps"_s, u"CancelarNFSe"_s}) {
        // This `d` hides the constructor's `d`, the definition file, until the loop body ends.
        // Both element names are emptied along with the signing flag.
        TDocElement &d = ConfigMsgDados.Mensagens[m];
        d.Assinar = false;
        d.InfElemento.clear();
        d.DocElemento.clear();
    }
}

void TVIVoNFSeProviderGiap101::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderGiap101>(u"TVIVoNFSeProviderGiap101"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderGiap101::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_Giap101>(*this, nfse);
    ConfigurarEscritor(*w);
    // Without a member row the general settings stand alone. The deltas come after
    // ConfigurarEscritor so that they prevail over it, and `DivAliq100` is assigned after both, so
    // only the city's parameter decides it.
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    // The rate goes as a fraction unless the city says otherwise.
    w->DivAliq100 = !ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    return w;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderGiap101::CriarTransporte()
{
    // The flag is set on the provider's own SSL object before the transport receives it.
    // TransporteGiap keeps a reference, not a copy, so that object must outlive the transport.
    SSL().UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    const auto &e = Configuracoes().Geral().Emitente;
    return std::make_unique<TransporteGiap>(SSL(), e.InscMun, e.WSChaveAutoriz());
}

// Works on the refused note that NotaRecusada picks; the two names passed in are not used. When
// there is no refused note no error is added, and `tratar` goes on to the reply's reader.
void TVIVoNFSeProviderGiap101::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &,
                                                      const QString &)
{
    QString status;
    const TVIVoXmlNode *no = giap::NotaRecusada(raiz, status);
    if (!no)
        return;
    // Only the first "messages" is tested for text. With status 400 and the text "CNPJ inválido",
    // one error with code 400 is recorded and the method ends; blank text falls through to
    // LerMensagens.
    const TVIVoXmlNode *primeira = no->Childrens().FindAnyNs(u"messages"_s);
    const QString texto = primeira ? primeira->Content().trimmed() : QString();
    if (!texto.isEmpty()) {
        r.Erro(status, texto);
        return;
    }
    giap::LerMensagens(*no, r);
}

void TVIVoNFSeProviderGiap101::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) { giap::LerConsultaPorRps(r, raiz, u"codigoVerificacao"_s, false); });
}

bool TNFSeW_Giap101::GerarXml()
{
    // Raised before the branch, so it holds for the RPS and for the accepted note alike. Nothing
    // here lowers it again; CriarEscritor binds each writer to one note.
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim)
        NrOcorrAliquota = 1;
    if (NFSe.tpXML != TtpXML::txmlNFSe)
        return TNFSeW_ABRASFv1::GerarXml();
    gerarNfse();
    return true;
}

void TNFSeW_Giap101::gerarNfse()
{
    using T = TVIVoTipoCampo;
    // Alerts and tree are cleared first, so a second call does not build on the first. Children
    // are appended in the order of the calls below, so moving a block moves its element in the
    // document.
    LimparAlertas();
    resetDocument();
    // The prefix every element carries is declared on the root, so the
    // document reads in any XML reader.
    auto raiz = CriarElemento(u"CompNfse"_s, NameSpaceRps, NameSpaceRps.isEmpty() ? QString() : PrefixoPadrao);
    // The pointer is taken before the move: ownership passes to the document, but the node stays
    // at the same address, so `comp` remains usable.
    TVIVoXmlNode *comp = raiz.get();
    Document().setRoot(std::move(raiz));
    TVIVoXmlNode *inf = comp->AppendChild(CriarElemento(u"Nfse"_s))->AppendChild(CriarElemento(u"InfNfse"_s));
    // An occurrence of 1 writes the element even when empty, 0 only when it has a value; `min` and
    // `max` limit its length.
    auto campo = [&](TVIVoXmlNode *pai, T tipo, const QString &tag, int min, int max, int ocorrencia, const QVariant &v) {
        pai->AppendChild(GerarCampo(tipo, {}, tag, min, max, ocorrencia, v));
    };
    auto linhasDaTabela = [&](const QStringList &tags) {
        // The tags only filter the inherited table: rows inside a group are left out, and the
        // order of this list has no effect on the output.
        EscreverCampos(*inf, [&tags](const TCampoABRASFv1 &c) { return c.grupo.isEmpty() && tags.contains(c.tag); });
    };
    campo(inf, T::tcStr, u"Numero"_s, 1, 15, 1, NFSe.Numero);
    campo(inf, T::tcStr, u"CodigoVerificacao"_s, 1, 15, 1, NFSe.CodigoVerificacao);
    campo(inf, FormatoEmissao, u"DataEmissao"_s, 19, 19, 1, NFSe.DataEmissao);
    EscreverGrupos(*inf, {u"IdentificacaoRps"_s});
    campo(inf, FormatoEmissao, u"DataEmissaoRps"_s, 19, 19, 1, NFSe.DataEmissao);
    linhasDaTabela({u"NaturezaOperacao"_s, u"OptanteSimplesNacional"_s, u"IncentivadorCultural"_s});
    campo(inf, FormatoEmissao, u"Competencia"_s, 19, 19, 1, NFSe.Competencia);
    EscreverGrupos(*inf, {u"Servico"_s});

    const TDadosPrestador &p = NFSe.Prestador;
    TVIVoXmlNode *prestador = inf->AppendChild(CriarElemento(u"PrestadorServico"_s));
    TVIVoXmlNode *id = prestador->AppendChild(CriarElemento(u"IdentificacaoPrestador"_s));
    if (!p.IdentificacaoPrestador.CpfCnpj.isEmpty())
        id->AppendChild(GerarCPFCNPJ(p.IdentificacaoPrestador.CpfCnpj));
    // The provider's registration, complement, phone and e-mail follow the occurrence settings
    // named for the taker, so changing one of those changes this group as well.
    campo(id, T::tcStr, u"InscricaoMunicipal"_s, 1, 15, NrOcorrInscMunTomador, p.IdentificacaoPrestador.InscricaoMunicipal);
    campo(prestador, T::tcStr, u"RazaoSocial"_s, 1, 60, 1, p.RazaoSocial);
    campo(prestador, T::tcStr, u"NomeFantasia"_s, 1, 60, 1, p.NomeFantasia);
    TVIVoXmlNode *end = prestador->AppendChild(CriarElemento(u"Endereco"_s));
    campo(end, T::tcStr, u"Endereco"_s, 1, 125, 0, p.Endereco.Endereco);
    campo(end, T::tcStr, u"Numero"_s, 1, 10, 0, p.Endereco.Numero);
    campo(end, T::tcStr, u"Complemento"_s, 1, 60, NrOcorrComplTomador, p.Endereco.Complemento);
    campo(end, T::tcStr, u"Bairro"_s, 1, 60, 0, p.Endereco.Bairro);
    campo(end, T::tcStr, u"CodigoMunicipio"_s, 7, 7, 0, vx::TextFold::digitsOnly(p.Endereco.CodigoMunicipio));
    campo(end, T::tcStr, u"Uf"_s, 2, 2, 0, p.Endereco.UF);
    // Punctuation would break the fixed length of 8: "12345-678" goes as "12345678".
    campo(end, T::tcStr, u"Cep"_s, 8, 8, 0, vx::TextFold::digitsOnly(p.Endereco.CEP));
    // The group is created only when there is a phone or an e-mail, so no empty Contato is
    // written.
    if (!p.Contato.Telefone.isEmpty() || !p.Contato.Email.isEmpty()) {
        TVIVoXmlNode *contato = prestador->AppendChild(CriarElemento(u"Contato"_s));
        campo(contato, T::tcStr, u"Telefone"_s, 1, 11, NrOcorrFoneTomador, vx::TextFold::digitsOnly(p.Contato.Telefone));
        campo(contato, T::tcStr, u"Email"_s, 1, 80, NrOcorrEmailTomador, p.Contato.Email);
    }
    EscreverGrupos(*inf, {u"Tomador"_s});
    const TIdentificacaoOrgaoGerador &o = NFSe.OrgaoGerador;
    // Either value is enough to open the group, and then both elements are written, the missing
    // one empty.
    if (!o.CodigoMunicipio.isEmpty() || !o.Uf.isEmpty()) {
        TVIVoXmlNode *orgao = inf->AppendChild(CriarElemento(u"OrgaoGerador"_s));
        campo(orgao, T::tcStr, u"CodigoMunicipio"_s, 7, 7, 1, o.CodigoMunicipio);
        campo(orgao, T::tcStr, u"Uf"_s, 2, 2, 1, o.Uf);
    }
    EscreverGrupos(*inf, {u"ConstrucaoCivil"_s});
}

} // namespace vx::nfse
