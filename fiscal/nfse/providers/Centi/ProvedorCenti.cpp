/*
 * Adapts the ABRASF v2 provider, writer and reader to one system, overriding only the points where
 * its messages differ. A cancellation request is checked by the base, then rebuilt as text here
 * and signed. Replies go through the shared reading first, and then the returned XML is parsed
 * again to see whether it holds the note that proves the operation. Notes are read in three
 * ordered steps: the base reads the declaration, LerInfNfse lays the note's own data over it, and
 * CalcularValores derives totals from the merged amounts. Provider and reader meet in
 * StrToSituacaoTributaria, whose result decides whether the ISS counts as withheld.
 */
#include "fiscal/nfse/providers/Centi/ProvedorCenti.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/AssinaturaDoPedido.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

// DefinicaoPadrao can be called in the initializer list because it is static: no part of the
// object exists yet at that point.
TVIVoNFSeProviderCenti202::TVIVoNFSeProviderCenti202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                     const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao()))
{
    // These assignments come after the base has been constructed with the definition, so they
    // replace whatever it set for the same three settings.
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    ConfigGeral().ConsultaNFSe = false;
    ConfigGeral().CancPreencherCodVerificacao = true;
}

// The messages' namespace is the system's own schema namespace, which the
// published schema does not declare: the messages are checked by the
// layout's field rules, not by that schema.
QString TVIVoNFSeProviderCenti202::DefinicaoPadrao()
{
    // The embedded text is found by the class name written as a string, so renaming the class does
    // not rename this key.
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderCenti202"));
}

void TVIVoNFSeProviderCenti202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderCenti202>(u"TVIVoNFSeProviderCenti202"_s);
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderCenti202::CriarLeitor(TNFSe &nfse)
{
    // The reader is built directly and must pass through ConfigurarLeitor before it is handed out;
    // the writer below gets its setup from a shared helper instead.
    auto r = std::make_unique<TNFSeR_Centi202>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderCenti202::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Centi202>(*this, nfse);
}

// Only withheld and normal have a code. Substitution and "none" give a null string, so a caller
// must be ready for an empty text.
QString TVIVoNFSeProviderCenti202::SituacaoTributariaToStr(TnfseSituacaoTributaria t) const
{
    switch (t) {
    case TnfseSituacaoTributaria::stRetencao: return u"1"_s;
    case TnfseSituacaoTributaria::stNormal: return u"2"_s;
    default: return {};
    }
}

// This is not the inverse of SituacaoTributariaToStr: "2" is written for a normal ISS but read as
// substitution, and "0" is read but not written. Blank text is a valid answer (stNenhum, ok true),
// while an unknown code such as "9" gives stNormal with ok false, so only ok tells it from a real
// "0".
TnfseSituacaoTributaria TVIVoNFSeProviderCenti202::StrToSituacaoTributaria(bool &ok, QStringView s) const
{
    const QStringView t = s.trimmed();
    ok = true;
    if (t == u"0")
        return TnfseSituacaoTributaria::stNormal;
    if (t == u"1")
        return TnfseSituacaoTributaria::stRetencao;
    if (t == u"2")
        return TnfseSituacaoTributaria::stSubstituicao;
    if (t.isEmpty())
        return TnfseSituacaoTributaria::stNenhum;
    ok = false;
    return TnfseSituacaoTributaria::stNormal;
}

void TVIVoNFSeProviderCenti202::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The base's checks (number, code, verification code, the issuer's tax
    // id) first; its message is replaced by the system's.
    TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
    // A request refused by the base's checks stops here, before its text is replaced or signed.
    if (!r.Erros.isEmpty())
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    TConfiguracoesNFSe &cfg = Configuracoes();
    const TEmitenteConfNFSe &e = cfg.Geral().Emitente;
    // Values typed by the user are trimmed and escaped before being joined into the XML text. A
    // reason "Erro & troca" becomes "Erro &amp; troca"; unescaped, the ampersand would make the
    // request malformed.
    const auto x = [](const QString &t) { return t.trimmed().toHtmlEscaped(); };
    // The namespace comes from the definition's entry for this message. Without an entry the
    // pointer is null and the xmlns attribute is written empty.
    const TDocElement *elemento = ConfigMsgDados.Mensagem(u"CancelarNFSe"_s);
    const QString ns = elemento ? elemento->xmlns : QString();
    // A reason made only of spaces drops the whole element instead of sending it empty.
    const QString motivo = c.MotCancelamento.trimmed().isEmpty()
                               ? QString()
                               : u"<DescricaoCancelamento>"_s + x(c.MotCancelamento) + u"</DescricaoCancelamento>"_s;
    // The text has to be final before the signing call that follows, since a signature digests the
    // content: an element added or reformatted afterwards would no longer match it.
    r.ArquivoEnvio = u"<CancelarNfseEnvio xmlns=\""_s + ns.toHtmlEscaped()
                     + u"\"><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>"_s + x(c.NumeroNFSe)
                     + u"</Numero><CpfCnpj>"_s + GetCpfCnpj(e.CNPJ) + u"</CpfCnpj>"_s + GetInscMunic(x(e.InscMun))
                     + u"<CodigoMunicipio>"_s + QString::number(cfg.Geral().CodigoMunicipio())
                     + u"</CodigoMunicipio><CodigoVerificacao>"_s + x(c.CodVerificacao) + u"</CodigoVerificacao>"_s
                     + motivo + u"<Id>"_s + x(c.ChaveNFSe) + u"</Id></IdentificacaoNfse><CodigoCancelamento>"_s
                     + x(c.CodCancelamento) + u"</CodigoCancelamento></InfPedidoCancelamento></Pedido></CancelarNfseEnvio>"_s;
    // Without an id the signature covers the whole request (reference "").
    AssinarPedidoInteiro(*this, r, u"Pedido"_s, u"InfPedidoCancelamento"_s,
                         [this](const QString &xml, const QString &e, const QString &i) { return AssinarXml(xml, e, i); });
}

void TVIVoNFSeProviderCenti202::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The shared reading runs first and fills the errors and RetCancelamento. What follows only
    // confirms or withdraws its verdict, and an empty reply keeps that verdict as it is.
    LerRetornoDoCancelamento(r);
    if (r.ArquivoRetorno.trimmed().isEmpty())
        return;
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *raiz = doc.Root();
    // A missing level makes all the later pointers null, so inf alone tells whether the path is
    // complete, while lista and comp still show where it broke off and so choose between X202 and
    // X203.
    const TVIVoXmlNode *lista = raiz ? raiz->Childrens().FindAnyNs(u"ListaNfse"_s) : nullptr;
    const TVIVoXmlNode *comp = lista ? lista->Childrens().FindAnyNs(u"CompNfse"_s) : nullptr;
    const TVIVoXmlNode *nfse = comp ? comp->Childrens().FindAnyNs(u"Nfse"_s) : nullptr;
    const TVIVoXmlNode *inf = nfse ? nfse->Childrens().FindAnyNs(u"InfNfse"_s) : nullptr;
    if (!inf) {
        // A reply that says nothing of its own and holds no note confirms
        // no cancellation.
        if (r.Erros.isEmpty() && !lista)
            r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
        else if (r.Erros.isEmpty() && !comp)
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        // Sucesso may already have been filled by the shared reading, so an error, whether found
        // there or added just above, has to clear it.
        if (!r.Erros.isEmpty())
            r.RetCancelamento.Sucesso.clear();
        return;
    }
    const TVIVoXmlNode *status = inf->Childrens().FindAnyNs(u"Status"_s);
    // Only status "3" confirms. A note returned with status "1", or with no status at all, adds
    // X204 and clears Sucesso, even when the shared reading had accepted the reply.
    if (!status || status->Content().trimmed() != u"3"_s) {
        r.Erro(u"X204"_s, u"Confirmação do Cancelamento não encontrada."_s);
        r.RetCancelamento.Sucesso.clear();
    } else {
        r.RetCancelamento.Sucesso = u"S"_s;
    }
}

namespace {

// The note a reply is about, under "ListaNfse": a reply that says nothing of
// its own and holds no list (X202, or X203 where `semListaX203`) or a list
// without a note (X203) confirms nothing.
void exigirNota(TNFSeWebserviceResponse &r, bool semListaX203)
{
    // Errors already recorded explain the failure better than a missing list would, so nothing is
    // added on top of them.
    if (!r.Erros.isEmpty() || r.ArquivoRetorno.trimmed().isEmpty())
        return;
    vx::dfe::TVIVoXmlDocument doc;
    // Text that is not well-formed XML makes the load throw; the exception becomes an X999 error
    // so that it does not escape to the caller.
    try {
        doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        return;
    }
    const TVIVoXmlNode *raiz = doc.Root();
    const TVIVoXmlNode *lista = raiz ? raiz->Childrens().FindAnyNs(u"ListaNfse"_s) : nullptr;
    // The second test checks lista for null before using it, because a missing list also gets
    // there when semListaX203 is true. A list that holds a CompNfse adds no error.
    if (!lista && !semListaX203)
        r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
    else if (!lista || !lista->Childrens().FindAnyNs(u"CompNfse"_s))
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
}

} // namespace

void TVIVoNFSeProviderCenti202::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    // The base must read the reply first, as exigirNota stays silent once there are errors. The
    // note is demanded only for unit and synchronous sends; in another mode a reply without
    // "ListaNfse" is accepted here.
    TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(r);
    if (r.ModoEnvio == TmodoEnvio::meUnitario || r.ModoEnvio == TmodoEnvio::meLoteSincrono)
        exigirNota(r, false);
}

// The query names no note missing otherwise than by X203, as the layout's
// base does.
void TVIVoNFSeProviderCenti202::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporRps(r);
    exigirNota(r, true);
}

TNFSeW_Centi202::TNFSeW_Centi202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // During construction a virtual call from the base constructor cannot reach this override, so
    // the class runs its own Configuracao. The qualified name makes it plain that no further
    // override is involved.
    TNFSeW_Centi202::Configuracao();
}

void TNFSeW_Centi202::Configuracao()
{
    // The base's configuration comes first; called last, it could overwrite the formats and
    // occurrence counts set below.
    TNFSeW_ABRASFv2::Configuracao();
    using vx::dfe::TVIVoTipoCampo;
    FormatoEmissao = TVIVoTipoCampo::tcDatHor;
    FormatoCompetencia = TVIVoTipoCampo::tcDatHor;
    FormatoAliq = TVIVoTipoCampo::tcDe2;
    // The mere presence of the parameter selects the format; no value of it is looked at here.
    FormatoItemListaServico = Provider().ConfigGeral().Params.TemParametro(u"NaoFormatarItemServico"_s)
                                  ? TFormatoItemListaServico::filsSemFormatacao
                                  : TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    NrOcorrCodTribMun_1 = 1;
    NrOcorrIssRetido = 0;
    NrOcorrValorIss = NrOcorrDescCond = NrOcorrRespRetencao = NrOcorrExigibilidadeISS = NrOcorrCodigoCNAE =
        NrOcorrCompetencia = NrOcorrOptanteSimplesNacional = NrOcorrIncentCultural = -1;
}

TNFSeR_Centi202::TNFSeR_Centi202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeR_ABRASFv2(provedor, nfse) {}

namespace {

// An amount as the city wrote it; empty or unreadable is zero.
Decimal valorDoFilho(const TVIVoXmlNode *pai, const QString &nome)
{
    return pai ? Decimal::parse(TextoDoFilho(*pai, nome)).value_or(Decimal()) : Decimal();
}

} // namespace

bool TNFSeR_Centi202::LerXml()
{
    // The base fills the note from the declaration, and the steps below rely on that: they replace
    // some fields and fill others only where they are still zero.
    if (!TNFSeR_ABRASFv2::LerXml())
        return false;
    const TVIVoXmlNode *raiz = Document().Root();
    const TVIVoXmlNode *inf = ProcurarElemento(raiz, u"InfNfse"_s);
    if (inf)
        LerInfNfse(*inf);
    const TVIVoXmlNode *dec = ProcurarElemento(raiz, u"InfDeclaracaoPrestacaoServico"_s);
    // The flag is true only when the declaration has a "Servico" group; without it CalcularValores
    // leaves the withheld ISS and the net value as they were read.
    CalcularValores(dec && dec->Childrens().FindAnyNs(u"Servico"_s));
    return true;
}

// Most fields are assigned only when the element has text, so an absent or empty element keeps
// what the declaration gave.
void TNFSeR_Centi202::LerInfNfse(const TVIVoXmlNode &inf)
{
    TVIVoNFSeXProvider &p = Provider();
    bool ok = false;
    const QString identificador = p.ConfigGeral().Identificador;
    // The name of the id attribute is a setting. With an empty setting no id is read here, and
    // both id fields keep their values.
    if (!identificador.isEmpty() && inf.HasAttribute(identificador))
        NFSe.InfID.ID = NFSe.infNFSe.ID = inf.Attribute(identificador).trimmed();
    if (const QString s = TextoDoFilho(inf, u"NfseSubstituida"_s); !s.isEmpty())
        NFSe.NfseSubstituida = s;
    // The declaration's own RPS number wins over the note's.
    if (NFSe.IdentificacaoRps.Numero.isEmpty())
        NFSe.IdentificacaoRps.Numero = TextoDoFilho(inf, u"IdentificacaoRps"_s);
    if (const QString s = TextoDoFilho(inf, u"OptanteSimplesNacional"_s); !s.isEmpty())
        NFSe.OptanteSimplesNacional = p.StrToSimNao(ok, s);
    // The test for an empty QuebradeLinha is needed because QString::replace with an empty search
    // text matches between all characters and would scatter line breaks. With "|" as the mark,
    // "a|b" becomes two lines.
    if (const QString s = TextoDoFilho(inf, u"OutrasInformacoes"_s); !s.isEmpty())
        NFSe.OutrasInformacoes = QuebradeLinha.isEmpty() ? s : QString(s).replace(QuebradeLinha, u"\r\n"_s);
    if (const QString s = TextoDoFilho(inf, u"Status"_s); !s.isEmpty())
        NFSe.StatusRps = p.StrToStatusRPS(ok, s);
    // The system's observation wins over the declaration's complement.
    if (const QString s = TextoDoFilho(inf, u"Observacao"_s); !s.isEmpty())
        NFSe.InformacoesComplementares = s;
    // The provider's own code table applies, so "1" becomes stRetencao, the value CalcularValores
    // tests before it counts the ISS as withheld.
    if (const QString s = TextoDoFilho(inf, u"IssRetido"_s); !s.isEmpty())
        NFSe.Servico.Valores.IssRetido = p.StrToSituacaoTributaria(ok, s);

    // The note's values win over the declaration's base, rate, ISS and net value.
    if (const TVIVoXmlNode *vn = inf.Childrens().FindAnyNs(u"ValoresNfse"_s)) {
        TValoresNfse &n = NFSe.ValoresNfse;
        TValores &v = NFSe.Servico.Valores;
        n.BaseCalculo = valorDoFilho(vn, u"BaseCalculo"_s);
        n.Aliquota = valorDoFilho(vn, u"Aliquota"_s);
        n.ValorIss = valorDoFilho(vn, u"ValorIss"_s);
        n.ValorLiquidoNfse = valorDoFilho(vn, u"ValorLiquidoNfse"_s);
        // For these fields the declaration wins and the note only fills gaps: a declared ValorPis
        // of 5.00 stays, while a zero one takes the note's 6.50.
        const std::pair<const char16_t *, Decimal TValores::*> soOndeZero[] = {
            {u"AliquotaIr", &TValores::AliquotaIr},       {u"AliquotaInss", &TValores::AliquotaInss},
            {u"AliquotaPis", &TValores::AliquotaPis},     {u"AliquotaCofins", &TValores::AliquotaCofins},
            {u"AliquotaCsll", &TValores::AliquotaCsll},   {u"ValorIr", &TValores::ValorIr},
            {u"ValorInss", &TValores::ValorInss},         {u"ValorPis", &TValores::ValorPis},
            {u"ValorCofins", &TValores::ValorCofins},     {u"ValorCsll", &TValores::ValorCsll},
            {u"ValorServicos", &TValores::ValorServicos}, {u"DescontoIncondicionado", &TValores::DescontoIncondicionado},
            {u"DescontoCondicionado", &TValores::DescontoCondicionado},
        };
        for (const auto &[tag, campo] : soOndeZero)
            if ((v.*campo).isZero())
                v.*campo = valorDoFilho(vn, QString::fromUtf16(tag));
        // Here the precedence is reversed: a non-zero note value replaces the declaration's. A
        // note base of 1000 replaces a declared 900, but a missing one, read as zero, leaves the
        // 900.
        for (auto [de, para] : {std::pair{&n.BaseCalculo, &v.BaseCalculo}, {&n.Aliquota, &v.Aliquota},
                                {&n.ValorIss, &v.ValorIss}, {&n.ValorLiquidoNfse, &v.ValorLiquidoNfse}})
            if (!de->isZero())
                *para = *de;
        // This must follow the gap filling above, which may still supply ValorServicos. If no
        // service amount was found, a net value of 950 also becomes the service amount.
        if (n.ValorLiquidoNfse > Decimal() && v.ValorServicos <= Decimal())
            v.ValorServicos = n.ValorLiquidoNfse;
    }
}

void TNFSeR_Centi202::CalcularValores(bool comServico)
{
    TValores &v = NFSe.Servico.Valores;
    // Sums the merged amounts, so it must run after LerInfNfse. With services 1000, IR 15, PIS
    // 6.50, COFINS 30, CSLL 10 and an unconditional discount of 100, the retentions are 61.50 and
    // the note's total is 900, as retentions do not reduce it.
    v.RetencoesFederais = v.ValorIr + v.ValorInss + v.ValorPis + v.ValorCofins + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    if (!comServico)
        return;
    // Continuing that example with a withheld ISS of 45 and no other retentions, the net value is
    // 1000 - 61.50 - 45 - 100 = 793.50. It replaces the net value copied from the note;
    // ValoresNfse keeps the one the system sent.
    v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : Decimal();
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido
                         - v.DescontoIncondicionado - v.DescontoCondicionado;
}

} // namespace vx::nfse
