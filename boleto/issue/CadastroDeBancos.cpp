/*
 * Loads and saves one row of T_BCO, checks the PIX certificate and supplies the texts of the
 * register's lists. An edit goes from CarregarConta() to the caller, who keeps the loaded record
 * untouched beside the edited one, and both go to SalvarConta(), which needs the first to find the
 * row and to see which counters changed. The functions that read the bank table call
 * setupBoletoBanks() before it. No state is kept here between calls.
 */
#include "boleto/issue/CadastroDeBancos.h"

#include "boleto/banks/Bancos.h"
#include "boleto/engine/Boleto.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/LibCrypto.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::boleto {

namespace {

// One counter column: its index for field(), its name for the SQL text and the label shown when
// its update is refused. The name is pasted into the statement rather than bound, so it must stay
// a fixed column name.
struct Contador
{
    int coluna;
    const char *nome;
    const char *rotulo;
};

const Contador Contadores[] = {
    {TT_BCO::c_REMESSA, "REMESSA", "Última Remessa"},
    {TT_BCO::c_NRBOLETO, "NRBOLETO", "Último Nosso Número"},
    {TT_BCO::c_LOTE, "LOTE", "Último Lote"},
};

// Keeps the counters out of SalvarConta()'s general UPDATE, which would otherwise write back the
// values loaded earlier.
bool ehContador(int coluna)
{
    for (const Contador &c : Contadores)
        if (c.coluna == coluna)
            return true;
    return false;
}

// The agency and account of a carrier whose boletos a bank's rules make
// (its collection type, or its bank number when it issues boletos) must
// fit that bank's fields, as every boleto made from it will refuse them.
void conferirNumerosDaConta(const TT_BCO &conta, const QString &codigo)
{
    setupBoletoBanks();
    int tipo = ObterTipoCobranca(conta.TIPOCOB());
    // A missing or unknown collection type falls back on the carrier code when the account issues
    // boletos: "2370" gives 237, and the type is looked up by that number.
    if (tipo < 0 && conta.EMITEBOL().trimmed() == u"S"_s)
        if (const std::optional<int> numero = NumeroDoBanco(codigo))
            tipo = tipoCobrancaPorNumero(*numero);
    // With no type there are no field sizes to check against, so such a carrier is saved with its
    // agency and account as typed.
    if (tipo < 0)
        return;
    // A throwaway Boleto, used just to reach the profile of the chosen type; nothing is issued
    // from it.
    Boleto prova;
    prova.setTipoCobranca(tipo);
    const PerfilDoBanco &p = prova.banco().perfil();
    ConferirAgenciaEConta(conta.AGENCIA(), p.TamanhoAgencia, conta.CONTA(), p.TamanhoConta, prova.banco().Nome(),
                          u"corrija-a no cadastro; nada foi gravado."_s);
}

} // namespace

// When several rows share the trimmed code, the one with the lowest COD is returned. The new
// record given when there is none exists only in memory until SalvarConta() inserts it.
TT_BCO CarregarConta(Session &session, const QString &cdban, bool *existe)
{
    orm::TSimpleDAO<TT_BCO> dao(orm::TSimpleQuery::New(session));
    orm::TEntityList<TT_BCO> lista;
    dao.SQL().Where(u"TRIM(CDBAN) = :c"_s).Param(u"c"_s, cdban.trimmed()).OrderBy(u"COD"_s).End().Find(lista);
    if (existe)
        *existe = !lista.empty();
    if (!lista.empty())
        return *lista.front();
    TT_BCO nova;
    nova.SetCDBAN(cdban.trimmed());
    return nova;
}

// `carregada` must be the record as it was loaded: its COD picks the row and its counters are the
// values expected in the database. Each refusal throws before commit(), so the general UPDATE and
// the counters stand or fall together.
ResultadoDaGravacao SalvarConta(Session &session, const TT_BCO &carregada, const TT_BCO &editada)
{
    const QString codigo = editada.CDBAN().trimmed();
    if (codigo.isEmpty())
        throw Error(u"Atenção, o Campo código não pode estar vazio!!!"_s);
    conferirNumerosDaConta(editada, codigo);
    Transaction tx(session);
    // The row being edited is left out by its COD, so saving it with an unchanged code is not
    // taken for a duplicate.
    const int outras = session.scalar(u"SELECT COUNT(*) FROM T_BCO WHERE TRIM(CDBAN) = ? AND COD <> ?"_s,
                                      {codigo, carregada.COD()})
                           .toInt();
    if (outras > 0)
        throw Error(u"O código %1 já está cadastrado em outro banco ou portador."_s.arg(codigo));
    TT_BCO registro = editada;
    registro.SetCDBAN(codigo);
    orm::TSimpleDAO<TT_BCO> dao(orm::TSimpleQuery::New(session));
    // A COD of 0 means the record did not come from the table. There is no stored row to compare
    // with, so the counters go in with the rest.
    if (carregada.COD() == 0) {
        dao.Insert(registro);
        tx.commit();
        return ResultadoDaGravacao::Incluido;
    }
    // Every column but the key and the counters, bound as the entity layer binds them.
    const orm::TableDef &def = TT_BCO::definition();
    QStringList sets;
    QVariantList valores;
    for (int i = 0; i < def.columnCount(); ++i) {
        const orm::ColumnDef &c = def.columns[size_t(i)];
        // `i` is also the column index that ehContador() and field() take, so the loop must run
        // over the definition in its own order.
        if (c.isKey() || !c.isWritten() || ehContador(i))
            continue;
        sets << c.columnName() + u" = ?"_s;
        valores << orm::DaoCore::toParameter(c, registro.field(i));
    }
    // The key goes last because the placeholders are bound in order and `COD = ?` follows all the
    // SET items.
    valores << carregada.COD();
    if (session.command(u"UPDATE T_BCO SET "_s + sets.join(u", "_s) + u" WHERE COD = ?"_s, valores) != 1)
        throw Error(u"O banco %1 não existe mais no cadastro."_s.arg(codigo));
    for (const Contador &c : Contadores) {
        const int antes = carregada.field(c.coluna).toInt();
        const int depois = registro.field(c.coluna).toInt();
        // An unchanged counter is not written at all, so an advance made by another station
        // meanwhile survives this save.
        if (antes == depois)
            continue;
        const QString coluna = QString::fromLatin1(c.nome);
        // The expected value is part of the condition. With NRBOLETO loaded as 100 and changed to
        // 150, the row matches only while it still holds 100; if it now holds 103, no row is
        // updated and the message shows 103. A NULL counter counts as 0, as it was read.
        if (session.command(u"UPDATE T_BCO SET %1 = ? WHERE COD = ? AND COALESCE(%1, 0) = ?"_s.arg(coluna),
                            {depois, carregada.COD(), antes})
            != 1)
            throw Error(u"\"%1\" foi alterado por outra estação enquanto o cadastro estava aberto (agora %2). "
                        "Nada foi gravado: abra o banco de novo."_s
                            .arg(QString::fromUtf8(c.rotulo))
                            .arg(session.scalar(u"SELECT %1 FROM T_BCO WHERE COD = ?"_s.arg(coluna), {carregada.COD()})
                                     .toInt()));
    }
    tx.commit();
    return ResultadoDaGravacao::Atualizado;
}

QString MensagemDaGravacao(ResultadoDaGravacao r)
{
    return r == ResultadoDaGravacao::Incluido ? u"Registro incluído com sucesso!!!"_s
                                              : u"Registro atualizado com sucesso!!!"_s;
}

// With the home at "/vendrix", "/vendrix/certs/a.pfx" is stored as "certs/a.pfx". A file outside
// it is returned as given, only trimmed.
QString CaminhoDoCertificado(const QString &escolhido)
{
    const QString arquivo = escolhido.trimmed();
    if (arquivo.isEmpty())
        return {};
    const QString home = QDir(VendrixHome::path()).canonicalPath();
    const QString absoluto = QFileInfo(arquivo).absoluteFilePath();
    const QString canonico = QFileInfo(absoluto).canonicalFilePath();
    // The canonical path resolves symbolic links, so both sides compare alike; it is empty for a
    // file that does not exist, and the absolute path then serves.
    const QString comparado = canonico.isEmpty() ? absoluto : canonico;
    // The added slash keeps a sibling such as "/vendrix2/a.pfx" from passing as inside "/vendrix".
    if (!home.isEmpty() && comparado.startsWith(home + u'/'))
        return comparado.mid(home.size() + 1);
    return arquivo;
}

QString VerificarCertificado(const QString &arquivo, const QString &senha)
{
    const QString nome = arquivo.trimmed();
    if (nome.isEmpty())
        return u"Arquivo não especificado"_s;
    // The reverse of CaminhoDoCertificado(): a relative name is looked up below the Vendrix home,
    // not in the working directory.
    const QString caminho = QFileInfo(nome).isAbsolute() ? nome : VendrixHome::file(nome);
    QFile f(caminho);
    if (!f.exists())
        return u"Arquivo não encontrado"_s;
    if (!f.open(QIODevice::ReadOnly))
        return u"Não foi possível ler o arquivo: %1"_s.arg(f.errorString());
    const QByteArray der = f.readAll();
    // d2i_PKCS12 moves the pointer it is given past the data it read, so it gets a separate one.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    PKCS12 *p12 = libcrypto().d2i_PKCS12(nullptr, &p, long(der.size()));
    if (!p12) {
        // libcrypto queues errors per thread; left there, this one could be taken for the failure
        // of a later call.
        libcrypto().ERR_clear_error();
        return u"O arquivo não é um certificado PKCS#12 (P12/PFX)."_s;
    }
    QByteArray s = senha.toUtf8();
    EVP_PKEY *chave = nullptr;
    X509 *cert = nullptr;
    const int ok = libcrypto().PKCS12_parse(p12, s.constData(), &chave, &cert, nullptr);
    // Overwrites this function's UTF-8 copy of the password as soon as the parse is over; the
    // caller's string is not touched.
    s.fill('\0');
    libcrypto().PKCS12_free(p12);
    // PKCS12_parse hands over the key and the certificate, so both are freed here although only
    // the result matters. After a failure they are null, which these calls accept.
    libcrypto().EVP_PKEY_free(chave);
    libcrypto().X509_free(cert);
    if (ok != 1) {
        libcrypto().ERR_clear_error();
        return u"Não foi possível abrir o certificado: senha incorreta ou arquivo danificado."_s;
    }
    return u"OK"_s;
}

QStringList NomesDosTiposDeCobranca()
{
    setupBoletoBanks();
    QStringList nomes;
    for (const PerfilDoBanco &p : tabelaDeBancos())
        nomes << p.tipoCobranca;
    return nomes;
}

QString LegendaDoTipoDeCobranca(const QString &nome)
{
    setupBoletoBanks();
    const auto legenda = [](const PerfilDoBanco &p) {
        // Number 1 is shown as "001 - " and the name; a profile without a positive number shows
        // its name alone.
        return p.Numero > 0 ? u"%1 - %2"_s.arg(p.Numero, 3, 10, QLatin1Char('0')).arg(p.Nome) : p.Nome;
    };
    const auto &bancos = tabelaDeBancos();
    for (const PerfilDoBanco &p : bancos) {
        if (p.tipoCobranca != nome)
            continue;
        const QString texto = legenda(p);
        // Banks that share a number and a name (a partner's portfolio) are
        // told apart by the portfolio's own name.
        const bool repetida = std::any_of(bancos.begin(), bancos.end(), [&](const PerfilDoBanco &o) {
            return o.tipoCobranca != p.tipoCobranca && legenda(o) == texto;
        });
        // The suffix is the type's name without its first three characters. It is added to each of
        // the entries that would read the same, not just to the later ones.
        return repetida ? u"%1 (%2)"_s.arg(texto, p.tipoCobranca.mid(3)) : texto;
    }
    // A name missing from the table is shown as it is stored, so the list still has a text for it.
    return nome;
}

QString LegendaDoAmbientePix(const QString &nome)
{
    if (nome == u"ambTeste"_s)
        return u"Teste"_s;
    if (nome == u"ambProducao"_s)
        return u"Produção"_s;
    if (nome == u"ambPreProducao"_s)
        return u"Pré-produção"_s;
    return nome;
}

QStringList NomesDosTiposDeChavePix()
{
    return {u"tchNenhuma"_s, u"tchEmail"_s, u"tchCPF"_s, u"tchCNPJ"_s, u"tchCelular"_s, u"tchAleatoria"_s};
}

QStringList NomesDosAmbientesPix()
{
    return {u"ambTeste"_s, u"ambProducao"_s, u"ambPreProducao"_s};
}

QStringList NomesDosPsps()
{
    return {QString(), u"Banco do Brasil"_s, u"Bradesco"_s, u"GerenciaNet"_s, u"Itaú"_s, u"PagSeguro"_s,
            u"PixPDV"_s, u"Santander"_s, u"Shipay"_s, u"Sicoob"_s, u"Sicredi"_s};
}

// The comparison minds letter case: "ambteste", like an empty field, gives "ambPreProducao".
QString AmbienteDaConta(const QString &armazenado)
{
    const QString a = armazenado.trimmed();
    return a == u"ambTeste"_s || a == u"ambProducao"_s ? a : u"ambPreProducao"_s;
}

} // namespace vx::boleto
