/*
 * Runs the NFS-e operations of one component through the provider built for the configured city.
 * An operation fetches that provider or raises, prepares its own response record in m_webService
 * and hands the same record to the provider, so request and outcome share one object and the next
 * call of that kind overwrites both. The provider comes from SetProvider, which the settings
 * trigger through a hook, and it reports status back through SetStatus. Note queries meet in
 * ConsultarNFSe, while Emitir and CancelarNFSe may chain further queries onto their first call.
 */
#include "fiscal/nfse/core/ComponenteNFSeX.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace vx::nfse {

// Both hooks capture `this`, which is why the destructor detaches them and why the component
// cannot be copied. No provider exists yet when the constructor returns. `ssl` is held by
// reference and must outlive the component.
TVIVoNFSeX::TVIVoNFSeX(vx::dfe::TDFeSSL &ssl) : m_ssl(ssl)
{
    m_configuracoes.Geral().AoSelecionarProvedor = [this](const LinhaDoProvedor *) { SetProvider(); };
    // The provider keeps its own copy of this flag, so a later change in the settings has to be
    // pushed to it. With no provider nothing is lost, as SetProvider reads the current value when
    // it builds one.
    m_configuracoes.Arquivos().AoMudarTabServicosExt = [this](bool v) {
        if (m_provider)
            m_provider->ConfigGeral().TabServicosExt = v;
    };
}

TVIVoNFSeX::~TVIVoNFSeX()
{
    // The calls asked for end before what they use goes.
    m_executor.reset();
    // The settings are still alive here and go only with the members, so emptying the hooks keeps
    // a late change from calling into a component that is being torn down.
    m_configuracoes.Geral().AoSelecionarProvedor = {};
    m_configuracoes.Arquivos().AoMudarTabServicosExt = {};
}

ExecutorNFSe &TVIVoNFSeX::Executor()
{
    // Created on first use, so a component that runs its operations directly never owns a worker.
    if (!m_executor)
        m_executor = std::make_unique<ExecutorNFSe>();
    return *m_executor;
}

// System and version are written before the selection, because the hook rebuilds the provider at
// once from these settings. With proNenhum only the two settings change and no rebuild is started
// here.
void TVIVoNFSeX::SetProvedor(TnfseProvedor provedor, TVersaoNFSe versao)
{
    TGeralConfNFSe &g = m_configuracoes.Geral();
    g.Provedor = provedor;
    g.Versao = versao;
    // The selection tells SetProvider through AoSelecionarProvedor.
    if (provedor != TnfseProvedor::proNenhum)
        g.SelecionarProvedor();
}

namespace {
// A static inside a function is built at its first use, so the source can be installed during
// program start whatever the initialisation order of other files. It is one value shared by every
// component in the process.
std::function<vx::IniFile(const LinhaDoProvedor &)> &origemDasDefinicoes()
{
    static std::function<vx::IniFile(const LinhaDoProvedor &)> origem;
    return origem;
}
} // namespace

void TVIVoNFSeX::DefinirOrigemDasDefinicoes(std::function<vx::IniFile(const LinhaDoProvedor &)> origem)
{
    // A provider that already exists keeps the definition it was built with; the new source counts
    // from the next SetProvider on.
    origemDasDefinicoes() = std::move(origem);
}

void TVIVoNFSeX::SetProvider()
{
    // The old provider goes first: a failed selection must not leave the
    // previous city's provider answering for the new one.
    m_provider.reset();
    TGeralConfNFSe &g = m_configuracoes.Geral();
    const LinhaDoProvedor *linha = g.Linha();
    // Without a row for the configured city the component stays without a provider, and operations
    // raise in ProvedorOuFalha.
    if (!linha)
        return;
    // The component's own source wins over the program-wide one. Both are lvalues of the same
    // type, so the reference binds to the chosen one without copying it.
    const auto &origem = DefinicaoDoProvedor ? DefinicaoDoProvedor : origemDasDefinicoes();
    const vx::IniFile definicao = origem ? origem(*linha) : vx::IniFile();
    // A definition the provider cannot take raises, and no provider stays.
    m_provider = FabricaDeProvedores::Criar(m_configuracoes, m_ssl, definicao);
    TConfigGeral &cg = m_provider->ConfigGeral();
    cg.TabServicosExt = m_configuracoes.Arquivos().TabServicosExt();
    // What the provider needs and offers is written back to the settings, so code that reads only
    // the settings sees the values of the selected city.
    g.Autenticacao = cg.Autenticacao;
    g.ServicosDisponibilizados = static_cast<const TServicosDispobilizados &>(cg.ServicosDisponibilizados);
    g.Particularidades = cg.Particularidades;
    // This is connected after the build, so status changes raised while the provider is being
    // constructed do not arrive here. The callback leads through SetStatus, which drops repeats.
    m_provider->AoMudarStatus = [this](TStatusVIVoNFSe s) { SetStatus(s); };
    // The provider gets the address of the component's own list, not a copy of the notes.
    m_provider->setNotasFiscais(&m_notas);
}

// Operations that call this before Clear leave the previous response untouched when there is no
// provider.
TVIVoNFSeXProvider &TVIVoNFSeX::ProvedorOuFalha() const
{
    if (!m_provider)
        throw EVIVoNFSeException(u"Nenhum provedor selecionado"_s);
    return *m_provider;
}

void TVIVoNFSeX::SetStatus(TStatusVIVoNFSe s)
{
    // A repeated status is dropped, so OnStatusChange hears real transitions only.
    if (s == m_status)
        return;
    // Stored before the callback, so a listener that reads Status() already finds the new value.
    // The listener runs on the thread of the operation, which is the worker's when the operation
    // was started there.
    m_status = s;
    if (OnStatusChange)
        OnStatusChange(s);
}

void TVIVoNFSeX::ConsultarNFSeporRps(const QString &numero, const QString &serie, const QString &tipo,
                                     const QString &codigoVerificacao, const QString &cnpjTomador,
                                     const QString &lote)
{
    // The provider is checked before the response is touched; a call that raises here keeps the
    // last outcome readable.
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultaNFSeporRpsResponse &r = m_webService.ConsultaNFSeporRps;
    r.Clear();
    r.NumeroRps = numero;
    r.SerieRps = serie;
    r.TipoRps = tipo;
    r.CodigoVerificacao = codigoVerificacao;
    r.CNPJCPFTomador = cnpjTomador;
    r.NumeroLote = lote;
    p.ConsultaNFSeporRps(r);
}

void TVIVoNFSeX::ConsultarSituacao(const QString &protocolo, const QString &lote)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultaSituacaoResponse &r = m_webService.ConsultaSituacao;
    r.Clear();
    r.Protocolo = protocolo;
    r.NumeroLote = lote;
    p.ConsultaSituacao(r);
}

void TVIVoNFSeX::ConsultarLoteRps(const QString &protocolo, const QString &lote)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultaLoteRpsResponse &r = m_webService.ConsultaLoteRps;
    r.Clear();
    r.Protocolo = protocolo;
    r.NumeroLote = lote;
    p.ConsultaLoteRps(r);
}

void TVIVoNFSeX::ConsultarNFSe()
{
    // Nothing is cleared here, because InfConsultaNFSe inside this response is the input. The
    // query methods below fill it just before calling, and a Clear at this point would wipe their
    // request.
    ProvedorOuFalha().ConsultaNFSe(m_webService.ConsultaNFSe);
}

void TVIVoNFSeX::ConsultarEvento(const QString &chave)
{
    // Ends in the two-argument overload, so the sequence goes out as 0 as well.
    ConsultarEvento(chave, TtpEvento::teNenhum);
}

void TVIVoNFSeX::ConsultarEvento(const QString &chave, TtpEvento tipo)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultarEventoResponse &r = m_webService.ConsultarEvento;
    r.Clear();
    r.ChaveNFSe = chave;
    r.tpEvento = tipo;
    // Zero is kept for calls that name no sequence; the overload that takes one sends 1 or more.
    r.nSeqEvento = 0;
    p.ConsultarEvento(r);
}

void TVIVoNFSeX::ConsultarEvento(const QString &chave, TtpEvento tipo, int sequencia)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultarEventoResponse &r = m_webService.ConsultarEvento;
    r.Clear();
    r.ChaveNFSe = chave;
    r.tpEvento = tipo;
    // A sequence of 0 or -3 becomes 1, while 4 stays 4.
    r.nSeqEvento = sequencia < 1 ? 1 : sequencia;
    p.ConsultarEvento(r);
}

void TVIVoNFSeX::ConsultarDFe(int nsu)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultarDFeResponse &r = m_webService.ConsultarDFe;
    r.Clear();
    r.NSU = nsu;
    // An NSU query carries no key, just as the key overload carries no usable NSU; the two
    // requests share one record and must stay distinguishable.
    r.ChaveNFSe.clear();
    p.ConsultarDFe(r);
}

void TVIVoNFSeX::ConsultarDFe(const QString &chave)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultarDFeResponse &r = m_webService.ConsultarDFe;
    r.Clear();
    // The other overload can pass 0 as an NSU, so -1 is used to mark a query by key.
    r.NSU = -1;
    r.ChaveNFSe = chave;
    p.ConsultarDFe(r);
}

void TVIVoNFSeX::ConsultarParametros(TParamMunic tipo, const QString &codigoServico, const QDateTime &competencia,
                                     const QString &numeroBeneficio)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultarParamResponse &r = m_webService.ConsultarParam;
    r.Clear();
    r.tpParamMunic = tipo;
    r.CodigoServico = codigoServico;
    r.Competencia = competencia;
    r.NumeroBeneficio = numeroBeneficio;
    // The city is taken from the settings and not from the caller, so the query concerns the city
    // the component is configured for.
    r.CodigoMunicipio = m_configuracoes.Geral().CodigoMunicipio();
    p.ConsultarParam(r);
}

void TVIVoNFSeX::ConsultarLinkNFSe(const TInfConsultaLinkNFSe &consulta)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultaLinkNFSeResponse &r = m_webService.ConsultaLinkNFSe;
    r.Clear();
    r.InfConsultaLinkNFSe = consulta;
    p.ConsultaLinkNFSe(r);
}

void TVIVoNFSeX::ConsultarSeqRps()
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    m_webService.ConsultarSeqRps.Clear();
    p.ConsultarSeqRps(m_webService.ConsultarSeqRps);
}

void TVIVoNFSeX::GerarToken()
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    m_webService.GerarToken.Clear();
    p.GerarToken(m_webService.GerarToken);
}

void TVIVoNFSeX::ObterDANFSE(const QString &chave)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeObterDANFSEResponse &r = m_webService.ObterDANFSE;
    r.Clear();
    r.ChaveNFSe = chave;
    p.ObterDANFSE(r);
}

void TVIVoNFSeX::EnviarEvento(const TInfEvento &evento)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeEnviarEventoResponse &r = m_webService.EnviarEvento;
    r.Clear();
    const TpedRegEvento &de = evento.pedRegEvento;
    TpedRegEvento &para = r.InfEvento.pedRegEvento;
    // The fields are copied one by one and the ID is left out, since it is made later. A field
    // added to TpedRegEvento reaches the provider only if it is also copied here.
    para.tpAmb = de.tpAmb;
    para.verAplic = de.verAplic;
    para.dhEvento = de.dhEvento;
    para.chNFSe = de.chNFSe;
    para.nPedRegEvento = de.nPedRegEvento;
    para.tpEvento = de.tpEvento;
    para.cMotivo = de.cMotivo;
    para.xMotivo = LimparMotivo(de.xMotivo);
    para.chSubstituta = de.chSubstituta;
    p.EnviarEvento(r);
}

void TVIVoNFSeX::GerarLote(const QString &lote, int maxRps, TmodoEnvio modo)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    // Uses the Gerar record rather than Emite, so building a batch does not overwrite the outcome
    // of the last send.
    TNFSeEmiteResponse &r = m_webService.Gerar;
    r.Clear();
    r.NumeroLote = lote;
    r.MaxRps = maxRps;
    r.ModoEnvio = modo;
    p.GeraLote(r);
}


QString TVIVoNFSeX::GetPath(const QString &path, const QString &literal, const QString &cnpj, const QString &ie,
                            const QDateTime &data) const
{
    // Adds the model name of this component to the caller's arguments; the settings do the actual
    // path building.
    return cfg().Arquivos().GetPath(path, literal, cnpj, ie, data, GetNomeModeloDFe());
}

namespace {
using vx::TextFold::digitsOnly;
// Blanks around the number are accepted, so " 15 " gives 15. Empty text, "12A" and a value too
// large for 64 bits all give 0, so a caller cannot tell a real zero from text that is no number.
qint64 numeroOuZero(const QString &t)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
} // namespace

QString TVIVoNFSeX::GetNumID(const TNFSe *nfse) const
{
    // The null check lives in this overload only; the work is done by the one that takes a
    // reference.
    if (!nfse)
        throw EVIVoNFSeException(u"Não foi informado o objeto TNFSe para gerar a chave!"_s);
    return GetNumID(*nfse);
}

// The first form that applies wins: the digits of the national ID, then the long key, then number
// plus series. An empty Numero means the note is not issued yet, so number and series come from
// the RPS: RPS "123" of series "A" gives "123A" in the short form.
QString TVIVoNFSeX::GetNumID(const TNFSe &nfse) const
{
    const bool autorizada = !nfse.Numero.isEmpty();
    const QString numero = autorizada ? nfse.Numero : nfse.IdentificacaoRps.Numero;
    const QString serie = autorizada ? nfse.SeriePrestacao : nfse.IdentificacaoRps.Serie;
    if (cfg().Geral().Provedor == TnfseProvedor::proPadraoNacional) {
        // Letters in the ID are dropped, so "NFS123" would give "123". A note whose ID holds no
        // digits yet falls through to the other forms.
        const QString id = digitsOnly(nfse.infNFSe.ID);
        if (!id.isEmpty())
            return id;
    }
    // The long key needs a numeric note number, so one with letters goes in as 0. The series takes
    // no part in this form.
    if (cfg().Arquivos().NomeLongoNFSe)
        return MontarChaveNFSe(cfg().WebServices().UFCodigo(), digitsOnly(nfse.Prestador.IdentificacaoPrestador.CpfCnpj),
                               56, nfse.DataEmissao, numeroOuZero(numero));
    return numero + serie;
}

QString TVIVoNFSeX::GerarIntegridade(const QString &xml) const
{
    QString texto;
    texto.reserve(xml.size());
    // Keeps "!" to "~" only, which drops blanks, line breaks and accented letters, so the
    // indentation of the XML does not change the hash. For example "<a> é </a>" is hashed as
    // "<a></a>".
    for (const QChar c : xml)
        if (c.unicode() >= u'!' && c.unicode() <= u'~')
            texto += c;
    // Appended after the filter, so the access key keeps every character it has.
    texto += cfg().Geral().Emitente.WSChaveAcesso();
    // Windows-1252 whatever the machine's code page: the city computes the
    // hash over those bytes.
    return QString::fromLatin1(QCryptographicHash::hash(ParaWindows1252(texto), QCryptographicHash::Sha512).toHex());
}

QString TVIVoNFSeX::LinkNFSe(const QString &numNFSe, const QString &codVerificacao, const QString &chaveAcesso,
                             const QString &valorServico, const QString &id)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TLinkNFSeParam param;
    // The settings' code is shifted down by one for the link parameters: 1 becomes 0 and 2 becomes
    // 1.
    param.Ambiente = m_configuracoes.WebServices().AmbienteCodigo() - 1;
    param.ProLinkURL = p.ConfigWebServices.Producao.LinkURL;
    param.HomLinkURL = p.ConfigWebServices.Homologacao.LinkURL;
    param.NumNFSe = numNFSe;
    param.CodVerificacao = codVerificacao;
    param.ChaveAcesso = chaveAcesso;
    param.ValorServico = valorServico;
    param.ID = id;
    param.CNPJ = m_configuracoes.Geral().Emitente.CNPJ;
    param.InscMun = m_configuracoes.Geral().Emitente.InscMun;
    param.xMunicipio = m_configuracoes.Geral().xMunicipio();
    // The link is made by a note, and the first one in the list is used. With an empty list a
    // blank note takes its place, so a link can still be built from the parameters alone.
    if (m_notas.Count() > 0)
        return m_notas.Items(0).NFSe().LinkNFSe(&param);
    const TNFSe vazia;
    return vazia.LinkNFSe(&param);
}

void TVIVoNFSeX::aguardar(int ms)
{
    // Zero or a negative time skips the wait. Waiting goes through m_espera, which setEspera can
    // replace; the replacement must not be null.
    if (ms > 0)
        m_espera->Aguardar(ms, nullptr);
}

void TVIVoNFSeX::EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                             const QStringList &sCC, const QStringList &Anexos, const QByteArray &StreamNFSe,
                             const QString &NomeArq, const QStringList &sReplyTo, const QStringList &sBCC)
{
    if (!m_mail)
        throw EVIVoNFSeException(u"Componente VIVoMail não associado"_s);
    SetStatus(TStatusVIVoNFSe::stNFSeEmail);
    try {
        // The fields are filled by position. Several neighbours share the type QStringList, so
        // swapping two of them, such as copies and attachments, would still compile.
        m_mail->Enviar(vx::dfe::TMensagemDFe{sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFSe, NomeArq, sReplyTo, sBCC});
    } catch (...) {
        // The status returns to idle before the mailer's exception travels on, so a caller that
        // catches it finds the component idle.
        SetStatus(TStatusVIVoNFSe::stNFSeIdle);
        throw;
    }
    SetStatus(TStatusVIVoNFSe::stNFSeIdle);
}

// Works in three stages: the send, the follow-up queries for an asynchronous batch, and printing.
// A failed send ends it before the second stage, while the answers of the follow-up queries do not
// stop the printing stage.
void TVIVoNFSeX::Emitir(const QString &lote, TmodoEnvio modo, bool imprimir)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeEmiteResponse &e = m_webService.Emite;
    e.Clear();
    e.NumeroLote = lote;
    e.ModoEnvio = modo;
    p.Emite(e);
    // A send that failed, a dropped reply included, goes no further: no
    // query and no print of a note the city never confirmed.
    if (!e.Erros.isEmpty() || !e.Sucesso)
        return;

    vx::dfe::TWebServicesConf &ws = m_configuracoes.WebServices();
    // Mode, protocol and batch number are read from the response as the send left it, not from the
    // arguments.
    if (m_configuracoes.Geral().ConsultaLoteAposEnvio && e.ModoEnvio == TmodoEnvio::meLoteAssincrono &&
        (!e.Protocolo.isEmpty() || !e.NumeroLote.isEmpty())) {
        const TConfigGeral &cg = p.ConfigGeral();
        if (cg.ConsultaSitLote) {
            TNFSeConsultaSituacaoResponse &s = m_webService.ConsultaSituacao;
            s.Clear();
            s.Protocolo = e.Protocolo;
            s.NumeroLote = e.NumeroLote;
            aguardar(int(ws.AguardarConsultaRet));
            // The pause between queries is never below 1000 ms, so a setting of 200 still waits a
            // full second.
            const int intervalo = std::max<int>(1000, int(ws.IntervaloTentativas()));
            // At least one query is made, even when Tentativas is 0. With Tentativas 3 and a
            // situation that stays at 2 there are three queries and two pauses, as the last round
            // leaves before waiting.
            for (int feitas = 1;; ++feitas) {
                // Cleared in each round so that a reply without a situation counts as 0 instead of
                // repeating the value of the round before.
                s.Situacao.clear();
                p.ConsultaSituacao(s);
                if (numeroOuZero(s.Situacao) >= 3 || feitas >= ws.Tentativas())
                    break;
                aguardar(intervalo);
            }
        }
        // Runs whether the loop above ended with a situation of 3 or more or simply used up its
        // attempts.
        if (cg.ConsultaLote) {
            TNFSeConsultaLoteRpsResponse &l = m_webService.ConsultaLoteRps;
            l.Clear();
            l.Protocolo = e.Protocolo;
            // The batch number is sent only to systems that use it in this query; for the others
            // the protocol identifies the batch.
            l.NumeroLote = p.ConfigMsgDados.UsarNumLoteConsLote ? e.NumeroLote : QString();
            // The situation branch has already served this first wait, so it is not taken twice.
            if (!cg.ConsultaSitLote)
                aguardar(int(ws.AguardarConsultaRet));
            p.ConsultaLoteRps(l);
        }
    }

    if (!Impressora())
        return;
    SetStatus(TStatusVIVoNFSe::stNFSeImprimir);
    try {
        // Only confirmed notes are printed. With `imprimir` off the loop prints nothing, yet a
        // linked printer still makes the status pass through stNFSeImprimir and back to idle.
        for (int i = 0; i < m_notas.Count(); ++i)
            if (imprimir && m_notas.Items(i).Confirmada)
                m_notas.Items(i).Imprimir();
    } catch (...) {
        // A print that fails ends the loop, so later notes are not printed; the status is reset
        // before the message goes on.
        SetStatus(TStatusVIVoNFSe::stNFSeIdle);
        throw;
    }
    SetStatus(TStatusVIVoNFSe::stNFSeIdle);
}

QString TVIVoNFSeX::LimparMotivo(const QString &motivo)
{
    // An empty or blank reason comes back exactly as it was given.
    if (motivo.trimmed().isEmpty())
        return motivo;
    QString t = motivo;
    // The pair has to be replaced first, otherwise one Windows line break would turn into two
    // semicolons. "Erro\r\nvalor" becomes "Erro;valor".
    t.replace(u"\r\n"_s, u";"_s).replace(u'\r', u';').replace(u'\n', u';');
    // A character beyond Latin-1 is no letter to fold: a blank, as the
    // other non-printable ones.
    for (QChar &c : t)
        if (c.unicode() > 0xFF)
            c = u' ';
    // Folding comes last, when only characters up to 0xFF are left. A long dash has already become
    // one blank, and a symbol stored as a surrogate pair has become two.
    return vx::TextFold::foldAccents(t);
}

QString TVIVoNFSeX::NumeroDaChave(const QString &chave)
{
    // Length alone is not enough: the key must also consist of digits only, which holds when
    // removing the non-digits changes nothing.
    if (chave.size() == 50 && digitsOnly(chave) == chave) {
        // The index counts from zero, so 23 is the 24th character. "0000000000123" is trimmed to
        // "123", and the size test below keeps one digit, so thirteen zeros give "0" rather than
        // empty text.
        QString n = chave.mid(23, 13);
        while (n.size() > 1 && n.front() == u'0')
            n.remove(0, 1);
        return n;
    }
    // A key of 21 characters or fewer gives an empty number, and one of 25 gives the last four
    // characters.
    return chave.mid(21, 9);
}

void TVIVoNFSeX::CancelarNFSe(TInfCancelamento &pedido)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeCancelaNFSeResponse &r = m_webService.CancelaNFSe;
    r.Clear();
    // The city code is written into the caller's record before the copy, so both the caller and
    // the request end up with it. This is why the parameter is not const.
    if (pedido.CodMunicipio == 0)
        pedido.CodMunicipio = m_configuracoes.Geral().CodigoMunicipio();
    // Every field of the request goes; the reason as the cities take it.
    TInfCancelamento &c = r.InfCancelamento;
    // `c` refers to the record inside the response, so the follow-up query below reads its number
    // and batch as they stand after the provider has run.
    c = pedido;
    c.MotCancelamento = LimparMotivo(pedido.MotCancelamento);
    // A number given by the caller wins; the key is used only to supply a missing one.
    if (!c.ChaveNFSe.isEmpty() && c.NumeroNFSe.isEmpty())
        c.NumeroNFSe = NumeroDaChave(c.ChaveNFSe);
    p.CancelaNFSe(r);

    // Whatever the cancellation answered: the query tells what the note is now.
    if (m_configuracoes.Geral().ConsultaAposCancelar && p.ConfigGeral().ConsultaNFSe) {
        TNFSeConsultaNFSeResponse &q = m_webService.ConsultaNFSe;
        q.Clear();
        q.InfConsultaNFSe = TInfConsultaNFSe();
        // For systems that query by range, one note is asked for as a range that starts and ends
        // at the same number.
        q.InfConsultaNFSe.tpConsulta = p.ConfigGeral().ConsultaPorFaixa ? TtpConsulta::tcPorFaixa : TtpConsulta::tcPorNumero;
        q.InfConsultaNFSe.NumeroIniNFSe = c.NumeroNFSe;
        q.InfConsultaNFSe.NumeroFinNFSe = c.NumeroNFSe;
        q.InfConsultaNFSe.NumeroLote = c.NumeroLote;
        q.InfConsultaNFSe.Pagina = 1;
        p.ConsultaNFSe(q);
    }
}

// There are three outcomes: true when the check holds, false when the log hook marked the message
// as handled, and an exception otherwise. Without a hook a failed check always raises.
bool TVIVoNFSeX::verificar(bool ok, const QString &mensagem)
{
    if (ok)
        return true;
    const QString linha = u"ERRO: "_s + mensagem;
    bool tratado = false;
    if (OnGerarLog)
        OnGerarLog(linha, tratado);
    // Handled means told to the user, not resolved: the operation stops.
    if (tratado)
        return false;
    throw vx::dfe::EVIVoDFeException(linha);
}

void TVIVoNFSeX::SubstituirNFSe(const QString &numNFSe, const QString &serieNFSe, const QString &codCancelamento,
                                const QString &motCancelamento, const QString &numLote,
                                const QString &codVerificacao, const QString &numNFSeSub)
{
    // The record is local, so a city code filled in by the other overload is not seen by the
    // caller.
    TInfCancelamento pedido;
    pedido.NumeroNFSe = numNFSe;
    pedido.SerieNFSe = serieNFSe;
    pedido.CodCancelamento = codCancelamento;
    pedido.MotCancelamento = motCancelamento;
    pedido.NumeroLote = numLote;
    pedido.CodVerificacao = codVerificacao;
    pedido.NumeroNFSeSubst = numNFSeSub;
    SubstituirNFSe(pedido);
}

void TVIVoNFSeX::SubstituirNFSe(TInfCancelamento &pedido)
{
    // The checks stop at the first failure, so one missing item is reported at a time. They run
    // before the provider is looked up, so a missing number is reported even when no city is
    // selected.
    if (!verificar(!pedido.NumeroNFSe.isEmpty(), u"Número da NFS-e não informado"_s) ||
        !verificar(!pedido.CodCancelamento.isEmpty(), u"Código de Cancelamento não informado"_s) ||
        !verificar(m_notas.Count() > 0, u"Nenhum RPS adicionado ao Lote"_s))
        return;
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeSubstituiNFSeResponse &r = m_webService.SubstituiNFSe;
    r.Clear();
    TInfCancelamento &c = r.InfCancelamento;
    // Starts from an empty record and takes only the fields listed here, whereas CancelarNFSe
    // copies the whole request. A new field that a substitution needs must be added to this list.
    c = TInfCancelamento();
    c.NumeroNFSe = pedido.NumeroNFSe;
    c.SerieNFSe = pedido.SerieNFSe;
    c.CodCancelamento = pedido.CodCancelamento;
    c.MotCancelamento = LimparMotivo(pedido.MotCancelamento);
    c.NumeroLote = pedido.NumeroLote;
    c.CodVerificacao = pedido.CodVerificacao;
    c.NumeroNFSeSubst = pedido.NumeroNFSeSubst;
    if (pedido.CodMunicipio == 0)
        pedido.CodMunicipio = m_configuracoes.Geral().CodigoMunicipio();
    // The code goes back into `pedido` as well, so the caller's record shows the city that was
    // used.
    c.CodMunicipio = pedido.CodMunicipio;
    p.SubstituiNFSe(r);
}

// Returns a reference into the shared response, so the caller has to fill it and run ConsultarNFSe
// before another note query starts. The provider is checked only in ConsultarNFSe; without one the
// query record has already been replaced when the exception comes.
TInfConsultaNFSe &TVIVoNFSeX::novaConsultaNFSe(TtpConsulta tipo)
{
    TNFSeConsultaNFSeResponse &r = m_webService.ConsultaNFSe;
    r.Clear();
    r.InfConsultaNFSe = TInfConsultaNFSe();
    r.InfConsultaNFSe.tpConsulta = tipo;
    r.InfConsultaNFSe.tpRetorno = TtpRetorno::trXml;
    return r.InfConsultaNFSe;
}

void TVIVoNFSeX::ConsultarNFSePorNumero(const QString &numero, int pagina)
{
    TInfConsultaNFSe &i = novaConsultaNFSe(TtpConsulta::tcPorNumero);
    i.NumeroIniNFSe = numero;
    // A single number fills both ends, so the provider finds it whichever end it reads.
    i.NumeroFinNFSe = numero;
    i.Pagina = pagina;
    ConsultarNFSe();
}

void TVIVoNFSeX::ConsultarNFSePorFaixa(const QString &inicial, const QString &final_, int pagina)
{
    TInfConsultaNFSe &i = novaConsultaNFSe(TtpConsulta::tcPorFaixa);
    i.NumeroIniNFSe = inicial;
    i.NumeroFinNFSe = final_;
    i.Pagina = pagina;
    ConsultarNFSe();
}

void TVIVoNFSeX::ConsultarNFSePorPeriodo(const QDateTime &inicial, const QDateTime &final_, int pagina,
                                         const QString &lote, TtpPeriodo tipo)
{
    TInfConsultaNFSe &i = novaConsultaNFSe(TtpConsulta::tcPorPeriodo);
    i.DataInicial = inicial;
    i.DataFinal = final_;
    i.tpPeriodo = tipo;
    i.Pagina = pagina;
    i.NumeroLote = lote;
    ConsultarNFSe();
}

void TVIVoNFSeX::ConsultarNFSePorChave(const QString &chave)
{
    novaConsultaNFSe(TtpConsulta::tcPorChave).ChaveNFSe = chave;
    ConsultarNFSe();
}

namespace {
// Dates the caller leaves out arrive as null QDateTime values and are stored that way.
void periodo(TInfConsultaNFSe &i, int pagina, const QDateTime &inicial, const QDateTime &final_, TtpPeriodo tipo)
{
    i.Pagina = pagina;
    i.DataInicial = inicial;
    i.DataFinal = final_;
    i.tpPeriodo = tipo;
}
} // namespace

// Shared body of the services queries. The caller chooses the party by passing pointers to the
// members to fill: with CNPJTomador and IMTomador, `cnpj` and `im` land in those two fields and
// the other parties stay empty.
void TVIVoNFSeX::consultarServico(TtpConsulta tipo, const QString *numero, QString TInfConsultaNFSe::*cnpjCampo,
                                  QString TInfConsultaNFSe::*imCampo, const QString &cnpj, const QString &im, int pagina,
                                  const QDateTime &inicial, const QDateTime &final_, TtpPeriodo tpPeriodo)
{
    TInfConsultaNFSe &i = novaConsultaNFSe(tipo);
    if (numero) {
        i.NumeroIniNFSe = *numero;
        i.NumeroFinNFSe = *numero;
    }
    // The two member pointers go together: only the first is tested, so a caller that passes it
    // must pass the second too.
    if (cnpjCampo) {
        i.*cnpjCampo = cnpj;
        i.*imCampo = im;
    }
    periodo(i, pagina, inicial, final_, tpPeriodo);
    ConsultarNFSe();
}

void TVIVoNFSeX::ConsultarNFSeServicoPrestadoPorNumero(const QString &numero, int pagina, const QDateTime &inicial,
                                                       const QDateTime &final_, TtpPeriodo tipo)
{
    // With null member pointers the two empty party values are never stored; only number, page and
    // period go into the query.
    consultarServico(TtpConsulta::tcServicoPrestado, &numero, nullptr, nullptr, {}, {}, pagina, inicial, final_, tipo);
}

void TVIVoNFSeX::ConsultarNFSeServicoPrestadoPorPeriodo(const QDateTime &inicial, const QDateTime &final_, int pagina,
                                                        TtpPeriodo tipo)
{
    consultarServico(TtpConsulta::tcServicoPrestado, nullptr, nullptr, nullptr, {}, {}, pagina, inicial, final_, tipo);
}

void TVIVoNFSeX::ConsultarNFSeServicoPrestadoPorTomador(const QString &cnpj, const QString &im, int pagina,
                                                        const QDateTime &inicial, const QDateTime &final_,
                                                        TtpPeriodo tipo)
{
    consultarServico(TtpConsulta::tcServicoPrestado, nullptr, &TInfConsultaNFSe::CNPJTomador,
                     &TInfConsultaNFSe::IMTomador, cnpj, im, pagina, inicial, final_, tipo);
}

void TVIVoNFSeX::ConsultarNFSeServicoPrestadoPorIntermediario(const QString &cnpj, const QString &im, int pagina,
                                                              const QDateTime &inicial, const QDateTime &final_,
                                                              TtpPeriodo tipo)
{
    consultarServico(TtpConsulta::tcServicoPrestado, nullptr, &TInfConsultaNFSe::CNPJInter, &TInfConsultaNFSe::IMInter,
                     cnpj, im, pagina, inicial, final_, tipo);
}

void TVIVoNFSeX::ConsultarNFSeServicoTomadoPorNumero(const QString &numero, int pagina, const QDateTime &inicial,
                                                     const QDateTime &final_, TtpPeriodo tipo)
{
    consultarServico(TtpConsulta::tcServicoTomado, &numero, nullptr, nullptr, {}, {}, pagina, inicial, final_, tipo);
}

void TVIVoNFSeX::ConsultarNFSeServicoTomadoPorPeriodo(const QDateTime &inicial, const QDateTime &final_, int pagina,
                                                      TtpPeriodo tipo)
{
    consultarServico(TtpConsulta::tcServicoTomado, nullptr, nullptr, nullptr, {}, {}, pagina, inicial, final_, tipo);
}

void TVIVoNFSeX::ConsultarNFSeServicoTomadoPorPrestador(const QString &cnpj, const QString &im, int pagina,
                                                        const QDateTime &inicial, const QDateTime &final_,
                                                        TtpPeriodo tipo)
{
    // Services taken are narrowed here by the party that provided them, so the provider's fields
    // are filled; the methods below differ from this one only in which pair they name.
    consultarServico(TtpConsulta::tcServicoTomado, nullptr, &TInfConsultaNFSe::CNPJPrestador,
                     &TInfConsultaNFSe::IMPrestador, cnpj, im, pagina, inicial, final_, tipo);
}

void TVIVoNFSeX::ConsultarNFSeServicoTomadoPorTomador(const QString &cnpj, const QString &im, int pagina,
                                                      const QDateTime &inicial, const QDateTime &final_,
                                                      TtpPeriodo tipo)
{
    consultarServico(TtpConsulta::tcServicoTomado, nullptr, &TInfConsultaNFSe::CNPJTomador,
                     &TInfConsultaNFSe::IMTomador, cnpj, im, pagina, inicial, final_, tipo);
}

void TVIVoNFSeX::ConsultarNFSeServicoTomadoPorIntermediario(const QString &cnpj, const QString &im, int pagina,
                                                            const QDateTime &inicial, const QDateTime &final_,
                                                            TtpPeriodo tipo)
{
    consultarServico(TtpConsulta::tcServicoTomado, nullptr, &TInfConsultaNFSe::CNPJInter, &TInfConsultaNFSe::IMInter,
                     cnpj, im, pagina, inicial, final_, tipo);
}

// The caller's record replaces the query whole, so its tpConsulta and tpRetorno count as given and
// the defaults of novaConsultaNFSe do not apply. It should be the caller's own record, as the
// response is cleared before the copy.
void TVIVoNFSeX::ConsultarNFSeGenerico(const TInfConsultaNFSe &consulta)
{
    TNFSeConsultaNFSeResponse &r = m_webService.ConsultaNFSe;
    r.Clear();
    r.InfConsultaNFSe = consulta;
    ConsultarNFSe();
}

// A DPS query goes through the RPS operation, with the key carried in NumeroRps. Its outcome is in
// WebService().ConsultaNFSeporRps and replaces that of an earlier RPS query.
void TVIVoNFSeX::ConsultarDPSPorChave(const QString &chave)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultaNFSeporRpsResponse &r = m_webService.ConsultaNFSeporRps;
    r.Clear();
    r.NumeroRps = chave;
    p.ConsultaNFSeporRps(r);
}

// Only number and series are set; the remaining request fields stay as Clear left them.
void TVIVoNFSeX::ConsultarDPSPorNumero(const QString &numero, const QString &serie)
{
    TVIVoNFSeXProvider &p = ProvedorOuFalha();
    TNFSeConsultaNFSeporRpsResponse &r = m_webService.ConsultaNFSeporRps;
    r.Clear();
    r.NumeroRps = numero;
    r.SerieRps = serie;
    p.ConsultaNFSeporRps(r);
}

} // namespace vx::nfse
