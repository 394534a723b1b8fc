/*
 * Specialises the ABRASF v1 provider for sends answered at once with the finished notes. For the
 * synchronous, unit and test modes, ModoDeLote diverts the three emission steps: preparation drops
 * the minimum batch size, generation borrows the asynchronous batch message, and the reply handler
 * loads each returned note; other modes go to the base class. The transport wrapper picks the
 * operation by the number of notes just before the call leaves. Writer and reader mirror each
 * other on one element, spelled "ContrucaoCivil" on the wire.
 */
#include "fiscal/nfse/providers/Thema/ProvedorThema.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/CamposDoDocumentoABRASFv1.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// Tries the format with milliseconds first, then plain ISO. Text that fits neither, including
// empty text, gives an invalid QDateTime, which LerCancelamento relies on to tell whether a
// cancellation was confirmed.
QDateTime dataHoraDe(const QString &t)
{
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d;
}

// The row's batch operations and their "limited" twins, for the batches of
// up to three notes.
bool operacaoDeLote(const QString &secao)
{
    // The match is exact, so "GerarNFSe" and "TesteEnvio" keep their operation whatever the number
    // of notes.
    return secao == u"Recepcionar"_s || secao == u"RecepcionarSincrono"_s;
}

// The row's wire, with the batch sent to the "limited" operation when the
// component holds few enough notes.
class TransporteThema : public ITransporteNFSe
{
public:
    // Takes ownership of the wrapped transport. The count is fixed here, so notes added after
    // construction do not change the choice of operation.
    TransporteThema(std::unique_ptr<ITransporteNFSe> fio, int notas) : m_fio(std::move(fio)), m_notas(notas) {}

    QString Enviar(const ChamadaNFSe &chamada) override
    {
        // The call arrives const, so the operation is changed on a copy. With a count up to and
        // including kMaxLimitado, zero too, "Recepcionar" becomes "RecepcionarLimitado" and
        // "RecepcionarSincrono" becomes "RecepcionarSincronoLimitado"; above it the name stays.
        ChamadaNFSe c = chamada;
        if (operacaoDeLote(c.Operacao) && m_notas <= TVIVoNFSeProviderThema::kMaxLimitado)
            c.Operacao += u"Limitado"_s;
        try {
            const QString r = m_fio->Enviar(c);
            copiar();
            return r;
        } catch (...) {
            // The sent and received texts are copied on failure too, before the exception goes on;
            // otherwise this object would still show those of an earlier call, or none.
            copiar();
            throw;
        }
    }

private:
    void copiar()
    {
        m_envio = m_fio->Envio();
        m_retorno = m_fio->Retorno();
    }
    std::unique_ptr<ITransporteNFSe> m_fio;
    int m_notas;
};

} // namespace

TVIVoNFSeProviderThema::TVIVoNFSeProviderThema(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                               vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv1(linha, configuracoes, ssl, definicao)
{
    // The synchronous, unit and test sends carry the ordinary batch: its
    // root, its signed element and its namespace; each keeps its own
    // operation, so a send the service does not offer is refused by name.
    const TDocElement lote = ConfigMsgDados.Mensagens.value(u"Recepcionar"_s);
    for (const QString &secao : {u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"TesteEnvio"_s}) {
        // A row's operation is named by its section, so the section is the
        // name both for a send the row offers and for one it refuses.
        TDocElement &d = ConfigMsgDados.Mensagens[secao];
        // The assignment replaces the whole entry, operation included, so the section name must be
        // put back after it. Without that second step the three sends would all go out under the
        // operation of "Recepcionar".
        d = lote;
        d.Operacao = secao;
    }
    // Runs after the base constructor, so it overrides whatever value that left for this service.
    ConfigGeral().ServicosDisponibilizados.EnviarLoteSincrono = true;
}

void TVIVoNFSeProviderThema::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderThema>(u"TVIVoNFSeProviderThema"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderThema::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_Thema>(*this, nfse);
    ConfigurarEscritor(*w);
    // The member's deltas are applied on top of the common configuration, and DivAliq100 is set
    // last, so the city parameter decides it whatever the deltas hold.
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    // The rate goes as a fraction unless the city says otherwise.
    w->DivAliq100 = !ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderThema::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_Thema>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderThema::CriarTransporte()
{
    // Without a notes component the count is 0, which falls within the limited range.
    const TNotasFiscais *notas = NotasFiscais();
    return std::make_unique<TransporteThema>(TVIVoNFSeProviderABRASFv1::CriarTransporte(), notas ? notas->Count() : 0);
}

// Preparation, message generation and reply handling all branch on this test, so they must agree
// on the mode of one and the same send.
bool TVIVoNFSeProviderThema::ModoDeLote(TmodoEnvio m)
{
    return m == TmodoEnvio::meLoteSincrono || m == TmodoEnvio::meUnitario || m == TmodoEnvio::meTeste;
}

void TVIVoNFSeProviderThema::PrepararEmitir(TNFSeEmiteResponse &r)
{
    if (!ModoDeLote(r.ModoEnvio)) {
        TVIVoNFSeProviderABRASFv1::PrepararEmitir(r);
        return;
    }
    QString identificacao;
    if (!Identificacao(r, identificacao, QString()))
        return;
    // The batch of these modes has no minimum; its number is still required:
    // a batch the city cannot name could not be queried afterwards (X111).
    const int minimo = r.MinRps;
    r.MinRps = 0;
    // Calls the grandparent's preparation directly, skipping the ABRASF v1 one. MinRps is zeroed
    // only for this call and then restored, so a response that came with a minimum of 2 leaves
    // with 2.
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
    r.MinRps = minimo;
}

void TVIVoNFSeProviderThema::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    if (!ModoDeLote(r.ModoEnvio)) {
        TVIVoNFSeProviderABRASFv1::GerarMsgDadosEmitir(r, params);
        return;
    }
    TNFSeParamsResponse p = params;
    p.TagEnvio = u"EnviarLoteRpsEnvio"_s;
    const TmodoEnvio modo = r.ModoEnvio;
    // The base builds the ordinary batch when it sees the asynchronous mode. The real mode must be
    // restored afterwards, or TratarRetornoEmitir would hand the reply to the base class.
    r.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    TVIVoNFSeProviderABRASFv1::GerarMsgDadosEmitir(r, p);
    r.ModoEnvio = modo;
}

void TVIVoNFSeProviderThema::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    if (!ModoDeLote(r.ModoEnvio)) {
        TVIVoNFSeProviderABRASFv1::TratarRetornoEmitir(r);
        return;
    }
    vx::dfe::TVIVoXmlDocument doc;
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X999"_s, u"Erro de Conexão: o webservice respondeu sem conteúdo."_s);
        return;
    }
    try {
        doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        return;
    }
    const TVIVoXmlNode *raiz = doc.Root();
    if (!raiz) {
        r.Erro(u"X999"_s, u"Erro de Conexão: resposta sem elemento raiz."_s);
        return;
    }
    // Both lists are read; a reply holding only one of them has its messages
    // once, not twice.
    ProcessarMensagemErros(raiz, r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
    if (FilhoPorNome(raiz, u"ListaMensagemRetorno"_s) && FilhoPorNome(raiz, u"ListaMensagemRetornoLote"_s))
        ProcessarMensagemErros(raiz, r, u"ListaMensagemRetornoLote"_s, u"MensagemRetorno"_s);
    r.Data = dataHoraDe(TextoDoFilho(raiz, u"DataRecebimento"_s));
    r.Protocolo = TextoDoFilho(raiz, u"Protocolo"_s);
    const TVIVoXmlNode *lista = FilhoPorNome(raiz, u"ListaNfse"_s);
    if (!lista) {
        r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
        return;
    }
    // These pointers refer to nodes owned by doc and are valid only while it lives. Comparing the
    // local name accepts the element with or without a namespace prefix.
    QList<const TVIVoXmlNode *> comps;
    for (int i = 0; i < lista->Childrens().Count(); ++i)
        if (lista->Childrens().Items(i)->LocalName() == u"CompNfse"_s)
            comps.append(lista->Childrens().Items(i));
    if (comps.isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    for (const TVIVoXmlNode *comp : comps) {
        const TVIVoXmlNode *inf = FilhoPorNome(FilhoPorNome(comp, u"Nfse"_s), u"InfNfse"_s);
        const QString rps = TextoDoFilho(FilhoPorNome(inf, u"IdentificacaoRps"_s), u"Numero"_s);
        TNotasFiscais *notas = NotasFiscais();
        // The returned note is matched to a loaded one by its RPS number. With no number or no
        // match, a null pointer is passed on and the summary uses the note that CarregarXmlNfse
        // returns.
        TNotaFiscal *nota = notas && !rps.isEmpty() ? notas->FindByRps(rps) : nullptr;
        TNotaFiscal &anexada = CarregarXmlNfse(nota, comp->OuterXml());
        SalvarXmlNfse(anexada);
        TNFSeResumoCollectionItem resumo;
        resumo.NumeroNota = TextoDoFilho(inf, u"Numero"_s);
        resumo.CodigoVerificacao = TextoDoFilho(inf, u"CodigoVerificacao"_s);
        resumo.NumeroRps = rps;
        resumo.NomeArq = anexada.NomeArq;
        r.Resumos.append(resumo);
    }
    // Success needs at least one returned note and an empty error list. Notes that come along with
    // errors are still loaded, saved and summarised, but the send does not count as successful.
    r.Sucesso = r.Erros.isEmpty();
}

// Leaves the response untouched when the note has no "NfseCancelamento". Otherwise the description
// is rebuilt: "Nota Cancelada" with a valid confirmation date, empty when that date cannot be
// read.
void TVIVoNFSeProviderThema::LerCancelamento(const TVIVoXmlNode *comp, TNFSeWebserviceResponse &r)
{
    const TVIVoXmlNode *canc = FilhoPorNome(comp, u"NfseCancelamento"_s);
    if (!canc)
        return;
    if (const TVIVoXmlNode *conf = FilhoPorNome(canc, u"Confirmacao"_s)) {
        r.DataCanc = dataHoraDe(TextoDoFilho(conf, u"DataHoraCancelamento"_s));
        r.SucessoCanc = r.DataCanc.isValid();
    }
    r.DescSituacao.clear();
    if (r.SucessoCanc && r.DataCanc.isValid())
        r.DescSituacao = u"Nota Cancelada"_s;
}

QString TVIVoNFSeProviderThema::NaturezaOperacaoDescricao(TnfseNaturezaOperacao v) const
{
    using N = TnfseNaturezaOperacao;
    // The two digits of each enumerator form the printed code, so no53 gives "5.3". Some codes
    // carry no text after the dash, and values not listed here take the base description.
    switch (v) {
    case N::no50: return u"5.0 - Prestação de Serviços no Município"_s;
    case N::no51: return u"5.1 - Imposto Devido no municipio, com obrigação de retenção na fonte"_s;
    case N::no52: return u"5.2 - Imposto devido no municipio, sem obrigação de retenção na fonte"_s;
    case N::no53: return u"5.3 - Imposto recolhido pelo Regime Único de Arrecadação (Simples Nacional)"_s;
    case N::no54:
        return u"5.4 - Imposto devido ao municipio, com obrigação de retenção na fonte, tributado de acordo com o "
               u"Regime único Arrec."_s;
    case N::no55: return u"5.5 - Isento"_s;
    case N::no56: return u"5.6 - Isento"_s;
    case N::no57: return u"5.7 - Exigibilidade suspensa por decisão judicial"_s;
    case N::no58: return u"5.8 - Imposto recolhido com valor fixo"_s;
    case N::no59: return u"5.9 - "_s;
    case N::no60: return u"6.0 - Prestação de Serviços para outros municípios da federação"_s;
    case N::no61: return u"6.1 - Imposto devido no municipio, com obrigação de retenção na fonte"_s;
    case N::no62: return u"6.2 - Imposto devido no municipio, sem obrigação de retenção na fonte"_s;
    case N::no63: return u"6.3 - Imposto recolhido pelo Regime Único de Arrecadação (Simples Nacional)"_s;
    case N::no64: return u"6.4 - Imposto devido fora do municipio com obrigação de retenção"_s;
    case N::no65: return u"6.5 - Isento"_s;
    case N::no66: return u"6.6 - Imune"_s;
    case N::no67: return u"6.7 - Exigibilidade suspensa por decisão judicial"_s;
    case N::no68: return u"6.8 - Imposto recolhido com valor fixo"_s;
    case N::no69: return u"6.9 - Imposto devido fora do municipio sem obrigação de retenção"_s;
    case N::no70: return u"7.0 - Prestação de Serviços para o Exterior"_s;
    case N::no71: return u"7.1 - Imposto devido ao municipio"_s;
    case N::no72: return u"7.2 - Não tributável"_s;
    case N::no78: return u"7.8 - "_s;
    case N::no79: return u"7.9 - "_s;
    default: return TVIVoNFSeProviderABRASFv1::NaturezaOperacaoDescricao(v);
    }
}

bool TNFSeW_Thema::GerarXml()
{
    TNFSeW_ABRASFv1::GerarXml();
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfRps"_s) : nullptr;
    // Only the element's name changes; its children stay as the base wrote them. Replacing inside
    // the full name keeps a namespace prefix, if there is one.
    if (TVIVoXmlNode *obra = inf ? inf->Childrens().FindAnyNs(u"ConstrucaoCivil"_s) : nullptr)
        obra->setName(obra->Name().replace(u"ConstrucaoCivil"_s, u"ContrucaoCivil"_s));
    return true;
}

bool TNFSeR_Thema::LerXml()
{
    const bool lido = TNFSeR_ABRASFv1::LerXml();
    if (!lido)
        return lido;
    // Runs after the base reading and overwrites the work code and ART only when the element with
    // this spelling is present; otherwise the values from the base stay.
    const TVIVoXmlNode *no = CamposDoDocumento(Document().Root());
    if (const TVIVoXmlNode *obra = FilhoPorNome(no, u"ContrucaoCivil"_s)) {
        NFSe.ConstrucaoCivil.CodigoObra = TextoDoFilho(obra, u"CodigoObra"_s);
        NFSe.ConstrucaoCivil.Art = TextoDoFilho(obra, u"Art"_s);
    }
    return lido;
}

} // namespace vx::nfse
