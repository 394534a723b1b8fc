#include "fiscal/nfse/core/MembrosABRASF.h"

#include "core/util/IniFile.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace detail {
extern const char *const kMembrosABRASF;
}

namespace {

TFormaDoFio formaDoTexto(const QString &secao, const QString &t)
{
    static const std::pair<const char16_t *, TFormaDoFio> formas[] = {
        {u"Soap11", TFormaDoFio::Soap11}, {u"Soap12", TFormaDoFio::Soap12}, {u"NoSoap", TFormaDoFio::NoSoap},
        {u"Rest", TFormaDoFio::Rest},     {u"Rest2", TFormaDoFio::Rest2},   {u"Multi1", TFormaDoFio::Multi1},
        {u"Multi2", TFormaDoFio::Multi2}};
    for (const auto &[nome, forma] : formas)
        if (t.compare(QString::fromUtf16(nome), Qt::CaseInsensitive) == 0)
            return forma;
    throw EVIVoNFSeException(u"Membro %1: transporte desconhecido: %2."_s.arg(secao, t));
}

QStringList lista(const QString &t, QChar separador = u',')
{
    QStringList l;
    for (const QString &p : t.split(separador, Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            l << p.trimmed();
    return l;
}

// "\\r" and "\\n" of a row are CR and LF; "\\\\" is a backslash.
QString semEscapes(const QString &v)
{
    QString r;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\\' && i + 1 < v.size()) {
            const QChar c = v[i + 1];
            if (c == u'n' || c == u'r' || c == u'\\') {
                r += c == u'n' ? u'\n' : c == u'r' ? u'\r' : u'\\';
                ++i;
                continue;
            }
        }
        r += v[i];
    }
    return r;
}

bool flag(const QString &v) { return v == u"1"_s || v.compare(u"true"_s, Qt::CaseInsensitive) == 0; }

} // namespace

TabelaDeMembrosABRASF TabelaDeMembrosABRASF::DoTexto(const QString &texto)
{
    TabelaDeMembrosABRASF t;
    const vx::IniFile ini = vx::IniFile::fromText(texto);
    for (const QString &secao : ini.sections()) {
        MembroABRASF m;
        m.Secao = secao;
        m.Sistema = ini.value(secao, u"Sistema"_s, secao.section(u' ', 0, 0));
        m.Versoes = lista(ini.value(secao, u"Versoes"_s, u"*"_s));
        m.Classe = ini.value(secao, u"Classe"_s);
        m.Base = ini.value(secao, u"Base"_s);
        if (m.Base.isEmpty())
            throw EVIVoNFSeException(u"Membro %1: falta a classe base."_s.arg(secao));
        m.Transporte = formaDoTexto(secao, ini.value(secao, u"Transporte"_s, u"Soap11"_s));
        m.MimeType = ini.value(secao, u"MimeType"_s);
        m.RaizNamespaceProducao = ini.value(secao, u"RaizNamespace.Pro"_s, ini.value(secao, u"RaizNamespace"_s));
        m.RaizNamespaceHomologacao = ini.value(secao, u"RaizNamespace.Hom"_s, m.RaizNamespaceProducao);
        m.NamespaceServicoProducao = ini.value(secao, u"NamespaceServico.Pro"_s, ini.value(secao, u"NamespaceServico"_s));
        m.NamespaceServicoHomologacao = ini.value(secao, u"NamespaceServico.Hom"_s, m.NamespaceServicoProducao);
        m.Servicos = lista(ini.value(secao, u"Servicos"_s));
        m.Token = ini.value(secao, u"Token"_s);
        m.StatusHttpDepoisDaLimpeza = ini.value(secao, u"StatusHttpDepoisDaLimpeza"_s) == u"1"_s;
        m.CaminhoExato = ini.value(secao, u"CaminhoExato"_s) == u"1"_s;
        m.CodigosDeAlerta = lista(ini.value(secao, u"Alertas"_s));
        m.MensagemSemNameSpace = ini.value(secao, u"MensagemSemNameSpace"_s);
        m.CabecalhoSoap = flag(ini.value(secao, u"CabecalhoSoap"_s));
        for (const QString &h : lista(ini.value(secao, u"CabecalhoHttp"_s), u';')) {
            const qsizetype dois = h.indexOf(u':');
            if (dois <= 0)
                throw EVIVoNFSeException(u"Membro %1: cabeçalho HTTP sem nome: %2."_s.arg(secao, h));
            m.CabecalhosHttp.append({h.left(dois).trimmed(), h.mid(dois + 1).trimmed()});
        }
        m.Limpeza = lista(ini.value(secao, u"Limpeza"_s, u"base"_s));
        for (const QString &p : m.Limpeza)
            if (!PassosDeLimpeza().contains(p))
                throw EVIVoNFSeException(u"Membro %1: passo de limpeza desconhecido: %2."_s.arg(secao, p));
        m.SchemaDeTeste = ini.value(secao, u"SchemaDeTeste"_s, u"own"_s);
        {
            using T = vx::dfe::TVIVoTipoCampo;
            static const QHash<QString, T> formas{{u"tcDatHor"_s, T::tcDatHor}, {u"tcDatVcto"_s, T::tcDatVcto},
                                                  {u"tcDatUSA"_s, T::tcDatUSA}};
            const QString f = ini.value(secao, u"FormatoData"_s, u"tcDatHor"_s).trimmed();
            if (!formas.contains(f))
                throw EVIVoNFSeException(u"Membro %1: formato de data desconhecido: %2."_s.arg(secao, f));
            m.FormatoData = formas.value(f);
        }
        const std::pair<const char16_t *, QHash<QString, QString> *> grupos[] = {
            {u"Geral.", &m.Geral},         {u"Assinar.", &m.Assinar},   {u"MsgDados.", &m.MsgDados},
            {u"WebServices.", &m.WebServices}, {u"Schemas.", &m.Schemas}, {u"Escritor.", &m.Escritor},
            {u"Extra.", &m.Extras}};
        for (const QString &chave : ini.keys(secao)) {
            for (const auto &[prefixo, destino] : grupos)
                if (chave.startsWith(QString::fromUtf16(prefixo)))
                    destino->insert(chave.mid(QString::fromUtf16(prefixo).size()), ini.value(secao, chave));
            if (chave.startsWith(u"Op."_s) && chave.endsWith(u".Modelo"_s))
                continue;
            if (chave.startsWith(u"Op."_s)) {
                // Element|action|carrier|namespaces (by spaces)|reply path (by "/")
                QStringList c = ini.value(secao, chave).split(u'|');
                // "abrasf2|<name>|<reply element>": the standard ABRASF 2.0x
                // operation, "nfse:<name>Request" with the escaped header and
                // message, its action in the service namespace and its reply
                // under "outputXML".
                if (c.size() == 3 && c[0].trimmed() == u"abrasf2"_s) {
                    const QString nome = c[1].trimmed();
                    c = QStringList{u"nfse:"_s + nome + u"Request"_s, u"{servico}/"_s + nome,
                                    u"cabecalho+dados-escapados"_s, u"xmlns:nfse=\"{servico}\""_s,
                                    u"outputXML/"_s + c[2].trimmed()};
                }
                if (c.size() != 5)
                    throw EVIVoNFSeException(
                        u"Membro %1: a operação %2 precisa de 5 colunas (elemento|ação|portador|namespaces|caminho)."_s
                            .arg(secao, chave.mid(3)));
                OperacaoDoMembro o;
                o.Elemento = c[0].trimmed();
                o.Acao = c[1].trimmed();
                o.Portador = PortadorDoTexto(c[2]);
                o.NameSpaces = lista(c[3], u' ');
                o.CaminhoDoRetorno = lista(c[4], u'/');
                o.Modelo = ini.value(secao, chave + u".Modelo"_s, o.Modelo);
                m.Operacoes.insert(chave.mid(3), o);
            }
        }
        t.m_linhas.push_back(std::move(m));
    }
    return t;
}

const TabelaDeMembrosABRASF &TabelaDeMembrosABRASF::Padrao()
{
    static const TabelaDeMembrosABRASF t = DoTexto(QString::fromUtf8(detail::kMembrosABRASF));
    return t;
}

const MembroABRASF *TabelaDeMembrosABRASF::Procurar(const QString &sistema, const QString &versao) const
{
    for (const MembroABRASF &m : m_linhas)
        if (m.Sistema.compare(sistema, Qt::CaseInsensitive) == 0 && m.ServeVersao(versao))
            return &m;
    return nullptr;
}

QString MembroABRASF::QuebraDeLinha() const
{
    return semEscapes(Geral.value(u"QuebradeLinha"_s));
}

void MembroABRASF::AplicarEm(TVIVoNFSeXProvider &p, bool producao) const
{
    const auto desconhecida = [&](const QString &grupo, const QString &chave) {
        return EVIVoNFSeException(u"Membro %1: configuração desconhecida %2.%3."_s.arg(Secao, grupo, chave));
    };
    TConfigGeral &g = p.ConfigGeral();
    for (auto it = Geral.cbegin(); it != Geral.cend(); ++it) {
        const QString &k = it.key(), &v = it.value();
        if (k == u"Identificador"_s)
            g.Identificador = v;
        else if (k == u"QuebradeLinha"_s)
            g.QuebradeLinha = semEscapes(v);
        else if (k == u"NumMaxRpsGerar"_s)
            g.NumMaxRpsGerar = v.toInt();
        else if (k == u"UseCertificateHTTP"_s)
            g.UseCertificateHTTP = flag(v);
        else if (k == u"ConsultaPorFaixaPreencherNumNfseFinal"_s)
            g.ConsultaPorFaixaPreencherNumNfseFinal = flag(v);
        else if (k == u"PermiteTagOutrasInformacoes"_s)
            g.Particularidades.PermiteTagOutrasInformacoes = flag(v);
        else if (k == u"CancPreencherMotivo"_s)
            g.CancPreencherMotivo = flag(v);
        else if (k == u"ConsultaSitLote"_s)
            g.ConsultaSitLote = flag(v);
        else if (k == u"ConsultaLote"_s)
            g.ConsultaLote = flag(v);
        else if (k == u"ConsultaNFSe"_s)
            g.ConsultaNFSe = flag(v);
        else if (k == u"RequerCertificado"_s)
            g.Autenticacao.RequerCertificado = flag(v);
        else if (k == u"RequerLogin"_s)
            g.Autenticacao.RequerLogin = flag(v);
        else if (k == u"RequerChaveAcesso"_s)
            g.Autenticacao.RequerChaveAcesso = flag(v);
        else if (k == u"RequerChaveAutorizacao"_s)
            g.Autenticacao.RequerChaveAutorizacao = flag(v);
        else if (k == u"RequerFraseSecreta"_s)
            g.Autenticacao.RequerFraseSecreta = flag(v);
        else if (k == u"ModoEnvio"_s) {
            if (v == u"meUnitario"_s) {
                g.ModoEnvio = TmodoEnvio::meUnitario;
                g.NumMaxRpsGerar = 1;
            } else if (v == u"meLoteSincrono"_s)
                g.ModoEnvio = TmodoEnvio::meLoteSincrono;
            else if (v == u"meLoteAssincrono"_s)
                g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
            else
                throw desconhecida(u"Geral"_s, k + u'=' + v);
        } else
            throw desconhecida(u"Geral"_s, k);
    }
    for (auto it = Assinar.cbegin(); it != Assinar.cend(); ++it) {
        const QString &k = it.key();
        const bool v = flag(it.value());
        if (k == u"IncluirURI"_s)
            p.ConfigAssinar.IncluirURI = v;
        else if (k == u"Rps"_s)
            p.ConfigAssinar.Rps = v;
        else if (k == u"RpsGerarNFSe"_s)
            p.ConfigAssinar.RpsGerarNFSe = v;
        else if (k == u"RpsSubstituirNFSe"_s)
            p.ConfigAssinar.RpsSubstituirNFSe = v;
        else if (k == u"LoteRps"_s) {
            // The batch, asynchronous and synchronous where the layout has both.
            p.ConfigMsgDados.Mensagens[u"Recepcionar"_s].Assinar = v;
            if (p.ConfigMsgDados.Mensagens.contains(u"RecepcionarSincrono"_s))
                p.ConfigMsgDados.Mensagens[u"RecepcionarSincrono"_s].Assinar = v;
        } else {
            // The flag of a message: its section signs or not.
            static const QHash<QString, QString> secoes = {
                {u"LoteRps"_s, u"Recepcionar"_s},          {u"ConsultarSituacao"_s, u"ConsultarSituacao"_s},
                {u"ConsultarLote"_s, u"ConsultarLote"_s},  {u"ConsultarNFSeRps"_s, u"ConsultarNFSeRps"_s},
                {u"ConsultarNFSe"_s, u"ConsultarNFSe"_s},  {u"CancelarNFSe"_s, u"CancelarNFSe"_s},
                {u"LoteGerarNFSe"_s, u"GerarNFSe"_s},      {u"SubstituirNFSe"_s, u"SubstituirNFSe"_s},
                {u"ConsultarNFSePorFaixa"_s, u"ConsultarNFSePorFaixa"_s},
                {u"ConsultarNFSeServicoPrestado"_s, u"ConsultarNFSeServicoPrestado"_s},
                {u"ConsultarNFSeServicoTomado"_s, u"ConsultarNFSeServicoTomado"_s}};
            auto s = secoes.constFind(k);
            if (s == secoes.cend())
                throw desconhecida(u"Assinar"_s, k);
            p.ConfigMsgDados.Mensagens[*s].Assinar = v;
        }
    }
    for (auto it = MsgDados.cbegin(); it != MsgDados.cend(); ++it) {
        const QString &k = it.key();
        const QString v =
            QString(it.value()).replace(u"{raiz}"_s, producao ? RaizNamespaceProducao : RaizNamespaceHomologacao);
        if (k == u"Prefixo"_s)
            p.ConfigMsgDados.Prefixo = v;
        else if (k == u"PrefixoTS"_s)
            p.ConfigMsgDados.PrefixoTS = v;
        else if (k == u"GerarPrestadorLoteRps"_s)
            p.ConfigMsgDados.GerarPrestadorLoteRps = flag(v);
        else if (k == u"NameSpace"_s) {
            // One namespace on every message.
            for (TDocElement &d : p.ConfigMsgDados.Mensagens)
                d.xmlns = v;
        } else if (k == u"Schema"_s) {
            // One schema file for every message.
            for (TDocElement &d : p.ConfigMsgDados.Mensagens)
                d.Schema = v;
        } else if (k.contains(u'.')) {
            // "<message>.<field>": DocElemento, InfElemento or xmlns.
            TDocElement &d = p.ConfigMsgDados.Mensagens[k.section(u'.', 0, 0)];
            const QString campo = k.section(u'.', 1);
            if (campo == u"DocElemento"_s)
                d.DocElemento = v;
            else if (campo == u"InfElemento"_s)
                d.InfElemento = v;
            else if (campo == u"xmlns"_s)
                d.xmlns = v;
            else
                throw desconhecida(u"MsgDados"_s, k);
        } else if (k == u"Cabecalho"_s) {
            if (v == u"reconstruir"_s)
                p.ConfigMsgDados.DadosCabecalho = p.GetDadosCabecalho();
            else
                p.ConfigMsgDados.DadosCabecalho = v;
        } else
            throw desconhecida(u"MsgDados"_s, k);
    }
    for (auto it = WebServices.cbegin(); it != WebServices.cend(); ++it) {
        const QString &k = it.key(), &v = it.value();
        if (k == u"VersaoDados"_s)
            p.ConfigWebServices.VersaoDados = v;
        else if (k == u"VersaoAtrib"_s)
            p.ConfigWebServices.VersaoAtrib = v;
        else if (k == u"AtribVerLote"_s)
            p.ConfigWebServices.AtribVerLote = v;
        else
            throw desconhecida(u"WebServices"_s, k);
    }
    for (auto it = Schemas.cbegin(); it != Schemas.cend(); ++it) {
        if (it.key() == u"Validar"_s)
            p.ConfigSchemas.Validar = flag(it.value());
        else if (it.key() == u"Pasta"_s)
            p.ConfigSchemas.Pasta = it.value();
        else if (it.key() == u"SeInstalado"_s)
            p.ConfigSchemas.SeInstalado = flag(it.value());
        else if (it.key() == u"PastaPorAmbiente"_s)
            p.ConfigSchemas.PastaPorAmbiente = flag(it.value());
        else
            throw desconhecida(u"Schemas"_s, it.key());
    }
    // A header rebuilt after the row's namespaces and versions.
    if (MsgDados.value(u"Cabecalho"_s) == u"reconstruir"_s)
        p.ConfigMsgDados.DadosCabecalho = p.GetDadosCabecalho();
    p.ConfigTransporte.Forma = Transporte;
    if (!MimeType.isEmpty())
        p.ConfigTransporte.MimeType = MimeType;
    // "Name" offers a service beyond the base's, "-Name" takes one away.
    TVIVoNFSeXServicosDispobilizados &sd = g.ServicosDisponibilizados;
    for (const QString &s : Servicos) {
        const bool tirar = s.startsWith(u'-');
        const QString nome = tirar ? s.mid(1) : s;
        bool achou = false;
#define VX_NFSE_SERVICO_DA_LINHA(campo)                                                                            \
        if (nome == QLatin1StringView(#campo)) {                                                                   \
            sd.campo = !tirar;                                                                                     \
            achou = true;                                                                                          \
        }
        VX_NFSE_SERVICOS(VX_NFSE_SERVICO_DA_LINHA)
#undef VX_NFSE_SERVICO_DA_LINHA
        if (!achou)
            throw desconhecida(u"Servicos"_s, s);
    }
}

} // namespace vx::nfse
