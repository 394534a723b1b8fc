/*
 * Holds, copies, loads and saves the settings tree of the service invoice, and turns a city code
 * into a selected provider. LerIni and Assign treat the files before the general settings and end
 * the general ones with setCodigoMunicipio, which goes through LerParamsMunicipio: city table,
 * then registry, then the AoSelecionarProvedor hook. A city that leads to no provider raises
 * EVIVoNFSeException and leaves none selected. Credentials are held and written to the INI sealed.
 * Both directions of the INI form share one section and one list of issuer keys, so what GravarIni
 * writes is what LerIni looks for.
 */
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"

#include "vx_source_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vx::nfse {

QString PastaSchemasNFSeDoPrograma()
{
    // Relative to the running binary: with the program in /opt/v/bin this becomes
    // /opt/v/share/vendrix/schemas-nfse/. applicationDirPath needs the application object to exist
    // already.
    const QString instalado =
        QDir(QCoreApplication::applicationDirPath()).filePath(u"../share/vendrix/schemas-nfse"_s);
    // One known layout folder serves as the sign of an installed tree. cleanPath drops the ".."
    // and any closing slash, so the slash is put back; both returns end in one and callers can
    // append "abrasf-2/2.04" directly.
    if (QFileInfo(instalado + u"/abrasf-2"_s).isDir())
        return QDir::cleanPath(instalado) + u'/';
    return QStringLiteral(VX_SOURCE_DIR "/fiscal/nfse/schemas/");
}

bool LerFlagDoIni(const vx::IniFile &ini, const QString &secao, const QString &chave, bool padrao)
{
    const QString v = ini.value(secao, chave).trimmed();
    if (v.isEmpty())
        return padrao;
    // " TRUE " and "1" give true; "yes", "2" and "0" give false whatever the default is.
    return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
}

// ------------------------------------------------------------ TEmitenteConfNFSe

void TEmitenteConfNFSe::setSegredo(Segredo qual, const QString &plain)
{
    m_selados[int(qual)] = vx::SecretBox::encrypt(plain);
}

QString TEmitenteConfNFSe::Aberto(Segredo qual) const { return vx::SecretBox::decrypt(m_selados[int(qual)]); }

void TEmitenteConfNFSe::setSelado(Segredo qual, const QString &guardado)
{
    // A sealed text is stored as it came: sealing it again would make Aberto return the inner
    // sealed text instead of the credential. Empty stays empty and means no credential.
    if (guardado.isEmpty() || vx::SecretBox::isEncrypted(guardado)) {
        m_selados[int(qual)] = guardado;
        return;
    }
    // Files written before the credentials were sealed hold Base64 of the
    // plain text; it is read once and sealed from then on.
    setSegredo(qual, QString::fromUtf8(QByteArray::fromBase64(guardado.toLatin1())));
}

// --------------------------------------------------------------- TGeralConfNFSe

TGeralConfNFSe::TGeralConfNFSe(TConfiguracoesNFSe &configuracoes)
    : vx::dfe::TGeralConf(configuracoes), m_nfse(configuracoes)
{
}

void TGeralConfNFSe::setCodigoMunicipio(int codigo)
{
    // Stored before the lookup because LerParamsMunicipio takes the code from this member. When
    // the lookup raises, the new code stays stored.
    m_codigoMunicipio = codigo;
    if (codigo != 0)
        LerParamsMunicipio();
}

// Provedor is not copied: for a code other than 0 it is worked out again from this tree's own city
// table and registry, which may differ from the source's. LayoutNFSe has to be in place before
// that last call, as it can replace the city's provider and version.
void TGeralConfNFSe::Assign(const TGeralConfNFSe &o)
{
    if (&o == this)
        return;
    vx::dfe::TGeralConf::Assign(o);
    Versao = o.Versao;
    m_xProvedor = o.m_xProvedor;
    m_xMunicipio = o.m_xMunicipio;
    m_xUF = o.m_xUF;
    CNPJPrefeitura = o.CNPJPrefeitura;
    ConsultaLoteAposEnvio = o.ConsultaLoteAposEnvio;
    ConsultaAposCancelar = o.ConsultaAposCancelar;
    MontarPathSchema = o.MontarPathSchema;
    m_layout = o.m_layout;
    LayoutNFSe = o.LayoutNFSe;
    Assinaturas = o.Assinaturas;
    FormatoDiscriminacao = o.FormatoDiscriminacao;
    m_apiPropria = o.m_apiPropria;
    Emitente.Assign(o.Emitente);
    setCodigoMunicipio(o.m_codigoMunicipio);
}

void TGeralConfNFSe::selecionar(const LinhaDoProvedor *linha)
{
    m_linha = linha;
    // Without a row the layout keeps its last value. With one, only faProprio gives loProprio; the
    // other families count as loABRASF.
    if (linha)
        m_layout = linha->Familia == TFamiliaDoLeiaute::faProprio ? TLayout::loProprio : TLayout::loABRASF;
    // Called after m_linha and m_layout are set, so a hook that reads Linha() or Layout() sees the
    // new selection.
    if (AoSelecionarProvedor)
        AoSelecionarProvedor(linha);
}

void TGeralConfNFSe::SelecionarProvedor()
{
    // Takes Provedor and Versao as they stand, without reading the city table. A pair the registry
    // lacks ends in a null selection, not in an exception as in LerParamsMunicipio.
    selecionar(m_nfse.Registro().Procurar(Provedor, Versao, m_apiPropria));
}

void TGeralConfNFSe::LerParamsMunicipio()
{
    // Whatever happens below, the previous city's provider does not stay
    // selected under the new code.
    selecionar(nullptr);

    const TabelaDeCidadesNFSe &cidades = m_nfse.Cidades();
    const QString s = QString::number(m_codigoMunicipio);
    // The table is read by section: the city's section is its code in decimal, and the name found
    // under Provedor is in turn the section of that system.
    m_xMunicipio = cidades.Valor(s, u"Nome"_s);
    m_xUF = cidades.Valor(s, u"UF"_s);
    m_xProvedor = cidades.Valor(s, u"Provedor"_s);
    // Keeps the system the table names for the city, since a national LayoutNFSe overwrites
    // m_xProvedor further down.
    m_xProvedorOrigem = m_xProvedor;
    Provedor = m_xProvedor.isEmpty() ? TnfseProvedor::proNenhum : StrToProvedor(m_xProvedor);

    // The system's section wins over the city's, and 1.00 is used only when neither has a version.
    // With 2.04 in the system's section and 2.03 in the city's, 2.04 is taken.
    QString versao = m_xProvedor.isEmpty() ? QString() : cidades.Valor(m_xProvedor, u"Versao"_s);
    if (versao.isEmpty())
        versao = cidades.Valor(s, u"Versao"_s, u"1.00"_s);
    bool ok = false;
    const TVersaoNFSe lida = StrToVersaoNFSe(ok, versao.trimmed());
    // A version the program does not know is not taken for 1.00: the
    // messages of another layout would go to the city.
    if (!ok)
        throw EVIVoNFSeException(u"A versão [%1] do município [%2] não é uma versão de leiaute conhecida."_s.arg(
            versao, s));
    Versao = lida;

    m_params = m_xProvedor.isEmpty() ? QString() : cidades.Valor(m_xProvedor, u"Params"_s);
    if (m_params.isEmpty())
        m_params = cidades.Valor(s, u"Params"_s);
    // Decided by the text alone: Params holding "APIPropria:" turn it on and Params without it
    // turn it off. It must be settled before the registry is searched, being part of the search
    // key.
    m_apiPropria = m_params.contains(u"APIPropria:"_s);

    // A national layout puts the national provider in place of the city's. It comes after Versao
    // and Params were read, so those still come from the sections of the city's own system, and an
    // unknown version there raises even under a national layout.
    if (LayoutNFSe != TLayoutNFSe::lnfsProvedor) {
        m_xProvedor = u"PadraoNacional"_s;
        Provedor = TnfseProvedor::proPadraoNacional;
        Versao = LayoutNFSe == TLayoutNFSe::lnfsPadraoNacionalv101 ? TVersaoNFSe::ve101 : TVersaoNFSe::ve100;
    }
    // The city is in the table but names no system; tested before the general case below so that
    // the message can give the city's name. Under a national layout neither test fires, as the
    // provider was set just above, so a code absent from the table is accepted.
    if (!m_xMunicipio.isEmpty() && m_xProvedor.isEmpty() && LayoutNFSe == TLayoutNFSe::lnfsProvedor)
        throw EVIVoNFSeException(u"CodIBGE/Município: [%1/%2] não está associado a nenhum Provedor."_s.arg(
            s, m_xMunicipio));
    if (Provedor == TnfseProvedor::proNenhum)
        throw EVIVoNFSeException(u"Código do Município [%1] não Encontrado."_s.arg(s));

    // The row is kept as a pointer, so the registry must outlive the selection. Nothing is
    // selected until this point, which is why each exception above leaves the null selection made
    // at the start.
    const LinhaDoProvedor *linha = m_nfse.Registro().Procurar(Provedor, Versao, m_apiPropria);
    if (!linha)
        throw EVIVoNFSeException(u"O sistema %1 da prefeitura de %2 não tem provedor para a versão %3."_s.arg(
            m_xProvedor, m_xMunicipio.isEmpty() ? s : m_xMunicipio, VersaoNFSeToStr(Versao)));
    selecionar(linha);
}

namespace {

using Segredo = TEmitenteConfNFSe::Segredo;
// Ties an INI key to the credential it holds; GravarIni and LerIni both walk the list below, so a
// credential missing from it is neither saved nor loaded.
struct ChaveDeSegredo
{
    const char16_t *chave;
    Segredo qual;
};
constexpr ChaveDeSegredo kSegredos[] = {
    {u"Emitente.WSSenha", Segredo::WSSenha},
    {u"Emitente.WSFraseSecr", Segredo::WSFraseSecr},
    {u"Emitente.WSChaveAcesso", Segredo::WSChaveAcesso},
    {u"Emitente.WSChaveAutoriz", Segredo::WSChaveAutoriz},
};

// The issuer's plain texts and their keys, declared once for both ways.
template <typename Emitente, typename F> void paraCadaTexto(Emitente &e, F &&f)
{
    // The issuer's type is a template parameter so that f receives const texts when saving and
    // writable ones when loading. Changing a key here makes the values under the old key in
    // existing files unread.
    f(u"Emitente.CNPJ", e.CNPJ);
    f(u"Emitente.InscMun", e.InscMun);
    f(u"Emitente.CodigoImobiliario", e.CodigoImobiliario);
    f(u"Emitente.RazSocial", e.RazSocial);
    f(u"Emitente.WSUser", e.WSUser);
    auto &d = e.DadosEmitente;
    f(u"Emitente.Dados.NomeFantasia", d.NomeFantasia);
    f(u"Emitente.Dados.InscricaoEstadual", d.InscricaoEstadual);
    f(u"Emitente.Dados.Endereco", d.Endereco);
    f(u"Emitente.Dados.Numero", d.Numero);
    f(u"Emitente.Dados.CEP", d.CEP);
    f(u"Emitente.Dados.Bairro", d.Bairro);
    f(u"Emitente.Dados.Complemento", d.Complemento);
    f(u"Emitente.Dados.Municipio", d.Municipio);
    f(u"Emitente.Dados.UF", d.UF);
    f(u"Emitente.Dados.CodigoMunicipio", d.CodigoMunicipio);
    f(u"Emitente.Dados.Telefone", d.Telefone);
    f(u"Emitente.Dados.Email", d.Email);
}

QString bool01(bool v) { return v ? u"1"_s : u"0"_s; }
// Reads an enum's number within 0 to maximo. With maximo 2, "2" is taken, while "3", "-1", "abc"
// and an empty value keep atual, so the casts in LerIni do not get a number outside the range. A
// new enum value needs the limit at its call raised.
int lerInt(const vx::IniFile &ini, const QString &s, const QString &k, int atual, int maximo)
{
    bool ok = false;
    const int v = ini.value(s, k).trimmed().toInt(&ok);
    return ok && v >= 0 && v <= maximo ? v : atual;
}

} // namespace

void TGeralConfNFSe::GravarIni(vx::IniFile &ini) const
{
    // Provider, version and city name are not written: they follow from CodigoMunicipio when the
    // file is read.
    const QString s = TConfiguracoesNFSe::Secao();
    ini.setValue(s, u"CodigoMunicipio"_s, QString::number(m_codigoMunicipio));
    ini.setValue(s, u"CNPJPrefeitura"_s, CNPJPrefeitura);
    ini.setValue(s, u"ConsultaLoteAposEnvio"_s, bool01(ConsultaLoteAposEnvio));
    ini.setValue(s, u"ConsultaAposCancelar"_s, bool01(ConsultaAposCancelar));
    ini.setValue(s, u"MontarPathSchema"_s, bool01(MontarPathSchema));
    ini.setValue(s, u"LayoutNFSe"_s, QString::number(int(LayoutNFSe)));
    ini.setValue(s, u"Assinaturas"_s, QString::number(int(Assinaturas)));
    ini.setValue(s, u"FormatoDiscriminacao"_s, QString::number(int(FormatoDiscriminacao)));
    ini.setValue(s, u"APIPropria"_s, bool01(m_apiPropria));
    paraCadaTexto(Emitente, [&](const char16_t *k, const QString &v) { ini.setValue(s, QString::fromUtf16(k), v); });
    // Selado gives the stored form, so the credentials go to the file without being opened.
    for (const ChaveDeSegredo &c : kSegredos)
        ini.setValue(s, QString::fromUtf16(c.chave), Emitente.Selado(c.qual));
}

void TGeralConfNFSe::LerIni(const vx::IniFile &ini)
{
    const QString s = TConfiguracoesNFSe::Secao();
    // The current value is passed as the default here and below, so a key missing from the file
    // leaves its setting unchanged.
    CNPJPrefeitura = ini.value(s, u"CNPJPrefeitura"_s, CNPJPrefeitura);
    ConsultaLoteAposEnvio = LerFlagDoIni(ini, s, u"ConsultaLoteAposEnvio"_s, ConsultaLoteAposEnvio);
    ConsultaAposCancelar = LerFlagDoIni(ini, s, u"ConsultaAposCancelar"_s, ConsultaAposCancelar);
    MontarPathSchema = LerFlagDoIni(ini, s, u"MontarPathSchema"_s, MontarPathSchema);
    LayoutNFSe = TLayoutNFSe(lerInt(ini, s, u"LayoutNFSe"_s, int(LayoutNFSe), 2));
    Assinaturas = TAssinaturas(lerInt(ini, s, u"Assinaturas"_s, int(Assinaturas), 2));
    FormatoDiscriminacao = TFormatoDiscriminacao(lerInt(ini, s, u"FormatoDiscriminacao"_s, int(FormatoDiscriminacao), 3));
    m_apiPropria = LerFlagDoIni(ini, s, u"APIPropria"_s, m_apiPropria);
    paraCadaTexto(Emitente, [&](const char16_t *k, QString &v) { v = ini.value(s, QString::fromUtf16(k), v); });
    for (const ChaveDeSegredo &c : kSegredos)
        if (ini.contains(s, QString::fromUtf16(c.chave)))
            Emitente.setSelado(c.qual, ini.value(s, QString::fromUtf16(c.chave)));
    // Last, so that the selection sees the LayoutNFSe just read.
    bool ok = false;
    // A missing or non-numeric code leaves the current city alone and runs no selection. A failed
    // selection raises from here, with the other general settings already read.
    const int codigo = ini.value(s, u"CodigoMunicipio"_s).trimmed().toInt(&ok);
    if (ok)
        setCodigoMunicipio(codigo);
}

// ------------------------------------------------------------ TArquivosConfNFSe

TArquivosConfNFSe::TArquivosConfNFSe(TConfiguracoesNFSe &configuracoes) : vx::dfe::TArquivosConf(configuracoes) {}

void TArquivosConfNFSe::Assign(const TArquivosConfNFSe &o)
{
    if (&o == this)
        return;
    vx::dfe::TArquivosConf::Assign(o);
    EmissaoPathNFSe = o.EmissaoPathNFSe;
    PathGer = o.PathGer;
    PathRPS = o.PathRPS;
    PathNFSe = o.PathNFSe;
    PathCan = o.PathCan;
    NomeLongoNFSe = o.NomeLongoNFSe;
    m_iniTabServicos = o.m_iniTabServicos;
    // Through the setter, and last, so that the hook runs when the other file settings are already
    // copied.
    setTabServicosExt(o.m_tabServicosExt);
}

QString TArquivosConfNFSe::IniTabServicos() const
{
    return m_iniTabServicos.isEmpty() ? vx::VendrixHome::file(u"TabServicos.ini"_s) : m_iniTabServicos;
}

void TArquivosConfNFSe::setTabServicosExt(bool v)
{
    m_tabServicosExt = v;
    // Told on each call, also when the value is the same as before.
    if (AoMudarTabServicosExt)
        AoMudarTabServicosExt(v);
}

QString TArquivosConfNFSe::pastaDe(const QString &propria, const QString &literal, const QDateTime &data,
                                   const QString &cnpj, const QString &ie)
{
    QString pasta;
    if (!propria.trimmed().isEmpty()) {
        // A folder of its own is expanded by GetPath with the literal as its name. Otherwise the
        // folder hangs under the general one: if GetPath gives "/x/NFSe", the notes go to
        // "/x/NFSe/Notas/". Only this second form is sure to end in a slash.
        pasta = GetPath(propria, literal, cnpj, ie, data);
    } else {
        pasta = GetPath(PathGer, u"NFSe"_s, cnpj, ie, data);
        if (!pasta.endsWith(u'/'))
            pasta += u'/';
        pasta += literal + u'/';
    }
    QDir().mkpath(pasta);
    return pasta;
}

QString TArquivosConfNFSe::GetPathGer(const QDateTime &data, const QString &cnpj, const QString &ie)
{
    const QString pasta = GetPath(PathGer, u"NFSe"_s, cnpj, ie, data);
    QDir().mkpath(pasta);
    return pasta;
}
QString TArquivosConfNFSe::GetPathRPS(const QDateTime &data, const QString &cnpj, const QString &ie)
{
    return pastaDe(PathRPS, u"Recibos"_s, data, cnpj, ie);
}
QString TArquivosConfNFSe::GetPathNFSe(const QDateTime &data, const QString &cnpj, const QString &ie)
{
    return pastaDe(PathNFSe, u"Notas"_s, data, cnpj, ie);
}
QString TArquivosConfNFSe::GetPathCan(const QDateTime &data, const QString &cnpj, const QString &ie)
{
    return pastaDe(PathCan, u"Can"_s, data, cnpj, ie);
}
QString TArquivosConfNFSe::GetPathEvento(const QDateTime &data, const QString &cnpj, const QString &ie)
{
    // Events have no path setting of their own and share PathNFSe; when it is blank they get an
    // "Eventos" folder under the general path.
    return pastaDe(PathNFSe, u"Eventos"_s, data, cnpj, ie);
}

void TArquivosConfNFSe::GravarIni(vx::IniFile &ini) const
{
    const QString s = TConfiguracoesNFSe::Secao();
    ini.setValue(s, u"EmissaoPathNFSe"_s, bool01(EmissaoPathNFSe));
    ini.setValue(s, u"PathGer"_s, PathGer);
    // The key is spelled PathRps although the member is PathRPS; LerIni uses the same spelling,
    // and the two must change together.
    ini.setValue(s, u"PathRps"_s, PathRPS);
    ini.setValue(s, u"PathNFSe"_s, PathNFSe);
    ini.setValue(s, u"PathCan"_s, PathCan);
    ini.setValue(s, u"NomeLongoNFSe"_s, bool01(NomeLongoNFSe));
    ini.setValue(s, u"TabServicosExt"_s, bool01(m_tabServicosExt));
}

void TArquivosConfNFSe::LerIni(const vx::IniFile &ini)
{
    const QString s = TConfiguracoesNFSe::Secao();
    EmissaoPathNFSe = LerFlagDoIni(ini, s, u"EmissaoPathNFSe"_s, EmissaoPathNFSe);
    PathGer = ini.value(s, u"PathGer"_s, PathGer);
    PathRPS = ini.value(s, u"PathRps"_s, PathRPS);
    PathNFSe = ini.value(s, u"PathNFSe"_s, PathNFSe);
    PathCan = ini.value(s, u"PathCan"_s, PathCan);
    NomeLongoNFSe = LerFlagDoIni(ini, s, u"NomeLongoNFSe"_s, NomeLongoNFSe);
    setTabServicosExt(LerFlagDoIni(ini, s, u"TabServicosExt"_s, m_tabServicosExt));
}

// ----------------------------------------------------------- TConfiguracoesNFSe

TConfiguracoesNFSe::TConfiguracoesNFSe(vx::dfe::TVIVoDFe *owner) : vx::dfe::TConfiguracoes(owner)
{
    // Geral() and Arquivos() cast without a check to these two types, so these objects must be the
    // ones installed before either is called.
    CriarGeralConf(std::make_unique<TGeralConfNFSe>(*this));
    CriarArquivosConf(std::make_unique<TArquivosConfNFSe>(*this));
    WebServices().setNomeRecurso(u"VIVoNFSeXServicos"_s);
}

const TabelaDeCidadesNFSe &TConfiguracoesNFSe::Cidades()
{
    // The flag is set only after a successful reading, so a failed one is tried again at the next
    // call. The returned reference is to the member, whose content LerCidades and setCidades
    // replace.
    if (!m_cidadesLidas) {
        m_cidades = TabelaDeCidadesNFSe::Carregar();
        m_cidadesLidas = true;
    }
    return m_cidades;
}

void TConfiguracoesNFSe::LerCidades()
{
    if (m_cidadesDadas)
        return;
    // Read into a new table first: an override file that cannot be read
    // leaves the table read before in place.
    TabelaDeCidadesNFSe lida = TabelaDeCidadesNFSe::Carregar();
    // The city already selected keeps the values taken from the old table until setCodigoMunicipio
    // runs again.
    m_cidades = std::move(lida);
    m_cidadesLidas = true;
}

void TConfiguracoesNFSe::GravarIni(vx::IniFile &ini) const
{
    // The accessors exist only as non-const; the cast is sound because the two GravarIni called
    // through it are const.
    auto &eu = const_cast<TConfiguracoesNFSe &>(*this);
    eu.Geral().GravarIni(ini);
    eu.Arquivos().GravarIni(ini);
}

void TConfiguracoesNFSe::Assign(const TConfiguracoesNFSe &o)
{
    if (&o == this)
        return;
    auto &fonte = const_cast<TConfiguracoesNFSe &>(o);
    // Files come before the general settings because copying the latter selects the provider, and
    // its hook should find the paths already in place. An exception from that selection ends the
    // copy before the web-service and certificate settings.
    Arquivos().Assign(fonte.Arquivos());
    Geral().Assign(fonte.Geral());
    WebServices().Assign(fonte.WebServices());
    Certificados().Assign(fonte.Certificados());
}

void TConfiguracoesNFSe::LerIni(const vx::IniFile &ini)
{
    // Same order as in Assign: the provider selection happens inside the second call.
    Arquivos().LerIni(ini);
    Geral().LerIni(ini);
}

} // namespace vx::nfse
