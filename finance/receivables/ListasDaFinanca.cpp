#include "finance/receivables/ListasDaFinanca.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

QList<ItemDaLista> ListasDaFinanca::lista(const QString &sql, const QVariantList &valores) const
{
    QList<ItemDaLista> itens;
    QSqlQuery q = m_session.exec(sql, valores);
    while (q.next())
        itens << ItemDaLista{q.value(0), q.value(1).toString().trimmed()};
    return itens;
}

QStringList ListasDaFinanca::textos(const QString &sql) const
{
    QStringList out;
    QSqlQuery q = m_session.exec(sql);
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

std::optional<QString> ListasDaFinanca::nome(const QString &sql, const QVariantList &valores) const
{
    const QVariant v = m_session.scalar(sql, valores);
    if (!v.isValid())
        return std::nullopt;
    return v.toString().trimmed();
}

QList<int> ListasDaFinanca::Empresas(bool comNome) const
{
    QList<int> codigos;
    QSqlQuery q = m_session.exec(comNome ? u"SELECT CDEMP FROM T_EMP WHERE COALESCE(DEEMP, '') <> '' ORDER BY CDEMP"_s
                                         : u"SELECT CDEMP FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next())
        codigos << q.value(0).toInt();
    return codigos;
}

QList<ItemDaLista> ListasDaFinanca::ApelidosDasEmpresas() const
{
    return lista(u"SELECT CDEMP, APELIDO FROM T_EMP ORDER BY CDEMP"_s);
}

QList<ItemDaLista> ListasDaFinanca::ApelidosDasEmpresasComNome() const
{
    return lista(u"SELECT CDEMP, APELIDO FROM T_EMP WHERE TRIM(COALESCE(DEEMP, '')) <> '' ORDER BY CDEMP"_s);
}

QList<ItemDaLista> ListasDaFinanca::ApelidosOuRazoesDasEmpresas() const
{
    QList<ItemDaLista> itens;
    QSqlQuery q = m_session.exec(u"SELECT CDEMP, APELIDO, DEEMP FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next()) {
        const QString apelido = q.value(1).toString().trimmed();
        itens << ItemDaLista{q.value(0), apelido.isEmpty() ? q.value(2).toString().trimmed() : apelido};
    }
    return itens;
}

QString ListasDaFinanca::RazaoDaEmpresa(qint64 cdemp) const
{
    return m_session.scalar(u"SELECT DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toString().trimmed();
}

std::optional<ItemDaLista> ListasDaFinanca::RazaoEApelidoDaEmpresa(qint64 cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT DEEMP, APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    return ItemDaLista{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
}

std::optional<QString> ListasDaFinanca::ApelidoDaEmpresa(int cdemp) const
{
    return nome(u"SELECT APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
}

QString ListasDaFinanca::FantasiaDaEmpresa(int cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT FANTEMP, DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return {};
    const QString fantasia = q.value(0).toString().trimmed();
    return fantasia.isEmpty() ? q.value(1).toString().trimmed() : fantasia;
}

bool ListasDaFinanca::EmpresaExiste(int cdemp) const
{
    return m_session.scalar(u"SELECT 1 FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).isValid();
}

std::optional<EncargosDaEmpresa> ListasDaFinanca::EncargosDaEmpresaDoTitulo(int cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT JURDIA, MULAPV, APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    return EncargosDaEmpresa{q.value(0), q.value(1), q.value(2).toString().trimmed()};
}

std::optional<TelefonesDaEmpresa> ListasDaFinanca::Telefones(int cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT DDDEMP, FAXEMP, FONEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    return TelefonesDaEmpresa{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                              q.value(2).toString().trimmed()};
}

std::optional<RemetenteDaEmpresa> ListasDaFinanca::Remetente(int cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT EMAILEMP, SENHAEMAIL, APELIDO, DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    return RemetenteDaEmpresa{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                              q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
}

QList<ItemDaLista> ListasDaFinanca::BancosAtivos(bool comConta) const
{
    return lista(comConta ? u"SELECT CDBAN, DEBAN FROM T_BCO WHERE COALESCE(ATIVO, 'N') <> 'N' AND CONTA IS NOT NULL "
                            "ORDER BY DEBAN"_s
                          : u"SELECT CDBAN, DEBAN FROM T_BCO WHERE COALESCE(ATIVO, 'N') <> 'N' ORDER BY DEBAN"_s);
}

QList<ItemDaLista> ListasDaFinanca::BancosNaoInativos() const
{
    return lista(u"SELECT CDBAN, DEBAN FROM T_BCO WHERE COALESCE(ATIVO, '') <> 'N' ORDER BY DEBAN"_s);
}

QList<ItemDaLista> ListasDaFinanca::BancosComNome() const
{
    return lista(u"SELECT CDBAN, DEBAN FROM T_BCO WHERE TRIM(DEBAN) <> '' ORDER BY DEBAN"_s);
}

QList<ItemDaLista> ListasDaFinanca::TodosOsBancos() const
{
    return lista(u"SELECT CDBAN, DEBAN FROM T_BCO ORDER BY CDBAN"_s);
}

QList<ItemDaLista> ListasDaFinanca::BancosDistintos() const
{
    return lista(u"SELECT DISTINCT TRIM(CDBAN), TRIM(DEBAN) FROM T_BCO ORDER BY 1, 2"_s);
}

std::optional<QString> ListasDaFinanca::NomeDoBanco(const QString &cdban) const
{
    return nome(u"SELECT DEBAN FROM T_BCO WHERE TRIM(CDBAN) = ?"_s, {cdban.trimmed()});
}

QVariant ListasDaFinanca::TaxaDoBoleto(const QString &cdban) const
{
    return m_session.scalar(u"SELECT TXEMISBOL FROM T_BCO WHERE TRIM(CDBAN) = ?"_s, {cdban.trimmed()});
}

QList<ItemDaLista> ListasDaFinanca::Contas() const
{
    return lista(u"SELECT CODRED, DECTA FROM T_PLACON ORDER BY DECTA"_s);
}

QList<ItemDaLista> ListasDaFinanca::ContasComNome() const
{
    return lista(u"SELECT CODRED, DECTA FROM T_PLACON WHERE TRIM(DECTA) <> '' ORDER BY DECTA"_s);
}

QList<ItemDaLista> ListasDaFinanca::ContasDeCreditoComNome() const
{
    return lista(u"SELECT CODRED, DECTA FROM T_PLACON WHERE COALESCE(DECTA, '') <> '' AND DEBCRE = 'C' ORDER BY DECTA"_s);
}

QList<ItemDaLista> ListasDaFinanca::ContasDeCredito() const
{
    return lista(u"SELECT CODRED, DECTA FROM T_PLACON WHERE DEBCRE = 'C' ORDER BY DECTA"_s);
}

QList<ItemDaLista> ListasDaFinanca::ContasDeDebito() const
{
    return lista(u"SELECT CODRED, DECTA FROM T_PLACON WHERE DEBCRE = 'D' ORDER BY DECTA"_s);
}

QList<ItemDaLista> ListasDaFinanca::ContasAnaliticasDeCredito() const
{
    return lista(u"SELECT CODRED, DECTA FROM T_PLACON WHERE DEBCRE = 'C' AND TIPO = 'A' ORDER BY DECTA"_s);
}

QList<ItemDaLista> ListasDaFinanca::ContasPeloPlano() const
{
    QList<ItemDaLista> itens = lista(u"SELECT CODCTA, DECTA FROM T_PLACON ORDER BY DECTA"_s);
    for (ItemDaLista &i : itens)
        i.codigo = i.codigo.toString().trimmed();
    return itens;
}

std::optional<QString> ListasDaFinanca::NomeDaContaDeCredito(int codred) const
{
    return nome(u"SELECT DECTA FROM T_PLACON WHERE DEBCRE = 'C' AND CODRED = ?"_s, {codred});
}

std::optional<QString> ListasDaFinanca::NomeDaConta(int codred) const
{
    return nome(u"SELECT DECTA FROM T_PLACON WHERE CODRED = ?"_s, {codred});
}

std::optional<QString> ListasDaFinanca::NomeDaContaAnalitica(int codred) const
{
    return nome(u"SELECT DECTA FROM T_PLACON WHERE CODRED = ? AND TIPO = 'A'"_s, {codred});
}

QString ListasDaFinanca::CodigoDaConta(int codred) const
{
    return m_session.scalar(u"SELECT CODCTA FROM T_PLACON WHERE CODRED = ?"_s, {codred}).toString().trimmed();
}

QList<ItemDaLista> ListasDaFinanca::TiposDePagamento(bool porNome) const
{
    return lista(porNome ? u"SELECT CDTPG, DETPG FROM T_TPGTO ORDER BY DETPG, CDTPG"_s
                         : u"SELECT CDTPG, DETPG FROM T_TPGTO ORDER BY CDTPG"_s);
}

QList<ItemDaLista> ListasDaFinanca::TiposDePagamentoComNome() const
{
    return lista(u"SELECT CDTPG, DETPG FROM T_TPGTO WHERE TRIM(DETPG) <> '' ORDER BY DETPG"_s);
}

QList<ItemDaLista> ListasDaFinanca::TiposQueLancamNoCaixa(bool porNome) const
{
    return lista(porNome ? u"SELECT CDTPG, DETPG FROM T_TPGTO WHERE LANCACX = 'S' ORDER BY DETPG"_s
                         : u"SELECT CDTPG, DETPG FROM T_TPGTO WHERE LANCACX = 'S' ORDER BY CDTPG"_s);
}

int ListasDaFinanca::ContaDoTipo(int cdtpg) const
{
    return m_session.scalar(u"SELECT CODRED FROM T_TPGTO WHERE CDTPG = ?"_s, {cdtpg}).toInt();
}

bool ListasDaFinanca::TipoPedeCheques(int cdtpg) const
{
    return m_session.scalar(u"SELECT COMPLCHEQ FROM T_TPGTO WHERE CDTPG = ?"_s, {cdtpg}).toString().trimmed() == u"S";
}

QList<ItemDaLista> ListasDaFinanca::CondicoesComNome(bool porCodigo) const
{
    return lista(porCodigo ? u"SELECT CDFPG, DEFPG FROM T_FPGTO WHERE TRIM(DEFPG) <> '' ORDER BY CDFPG"_s
                           : u"SELECT CDFPG, DEFPG FROM T_FPGTO WHERE TRIM(DEFPG) <> '' ORDER BY DEFPG"_s);
}

QList<ItemDaLista> ListasDaFinanca::Vendedores(bool comNome) const
{
    return lista(comNome ? u"SELECT CDVEN, DEVEN FROM T_VENDE WHERE TRIM(DEVEN) <> '' ORDER BY DEVEN"_s
                         : u"SELECT CDVEN, DEVEN FROM T_VENDE ORDER BY DEVEN"_s);
}

QList<ItemDaLista> ListasDaFinanca::VendedoresPorCodigo() const
{
    return lista(u"SELECT CDVEN, DEVEN FROM T_VENDE ORDER BY CDVEN"_s);
}

QList<ItemDaLista> ListasDaFinanca::VendedoresDaEmpresa(int cdemp) const
{
    return lista(u"SELECT CDVEN, DEVEN FROM T_VENDE WHERE CDEMP = ? AND TRIM(DEVEN) <> '' ORDER BY CDVEN"_s, {cdemp});
}

QStringList ListasDaFinanca::NomesDosVendedores() const
{
    return textos(u"SELECT DEVEN FROM T_VENDE ORDER BY 1"_s);
}

QList<AberturaDeCaixa> ListasDaFinanca::AberturasDeCaixa() const
{
    QList<AberturaDeCaixa> aberturas;
    QSqlQuery q = m_session.exec(u"SELECT CODABE, CODUSU, DATABE, CODEMP FROM T_CXABE ORDER BY CODABE DESC, CODEMP"_s);
    while (q.next())
        aberturas << AberturaDeCaixa{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2), q.value(3).toInt()};
    return aberturas;
}

QList<ItemDaLista> ListasDaFinanca::VendedoresDoCaixa(int nrcx, int cdemp) const
{
    // A sale names its seller; a rental its attendant.
    return lista(u"SELECT E.CDVEN, E.DEVEN FROM T_VENDE E WHERE TRIM(E.DEVEN) <> '' AND ("
                 "EXISTS (SELECT 1 FROM T_PGCAIXA P JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
                 "WHERE P.NRCX = ? AND P.CDEMP = ? AND P.TIPO = 'V' AND V.CDVEN_V = E.CDVEN) OR "
                 "EXISTS (SELECT 1 FROM T_PGCAIXA P JOIN T_LOCACAO L ON L.AUTOCOD = P.NRVEN "
                 "WHERE P.NRCX = ? AND P.CDEMP = ? AND P.TIPO = 'L' AND L.ATENDENTE = E.CDVEN)) ORDER BY E.CDVEN"_s,
                 {nrcx, cdemp, nrcx, cdemp});
}

QList<ItemDaLista> ListasDaFinanca::TiposDoCaixa(int nrcx, int cdemp) const
{
    return lista(u"SELECT T.CDTPG, T.DETPG FROM T_TPGTO T WHERE TRIM(T.DETPG) <> '' AND "
                 "EXISTS (SELECT 1 FROM T_PGCAIXA P WHERE P.NRCX = ? AND P.CDEMP = ? AND P.CDTPG = T.CDTPG) "
                 "ORDER BY T.CDTPG"_s,
                 {nrcx, cdemp});
}

std::optional<QString> ListasDaFinanca::NomeDoFornecedor(int cdfor, int cdemp) const
{
    return nome(u"SELECT DEFOR FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s, {cdfor, cdemp});
}

std::optional<FornecedorDoTitulo> ListasDaFinanca::FornecedorParaTitulo(int cdfor, int cdemp) const
{
    QSqlQuery q =
        m_session.exec(u"SELECT DEFOR, CODRED, JURFOR, MULFOR FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s, {cdfor, cdemp});
    if (!q.next())
        return std::nullopt;
    return FornecedorDoTitulo{q.value(0).toString().trimmed(), q.value(1).toInt(), q.value(2), q.value(3)};
}

std::optional<QString> ListasDaFinanca::NomeDoCliente(const QString &chave, int cdemp, bool porMatricula) const
{
    // The membership number is text; the customer code a number.
    if (porMatricula)
        return nome(u"SELECT DECLI FROM T_CLI WHERE MATRICULA = ? AND CDEMP = ?"_s, {chave.trimmed(), cdemp});
    return nome(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {chave.trimmed().toInt(), cdemp});
}

std::optional<ClienteDoTitulo> ListasDaFinanca::ClienteParaTitulo(int cdcli, int cdemp) const
{
    QSqlQuery q =
        m_session.exec(u"SELECT CDCLI, DECLI, PORTCLI, CDEMP FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {cdcli, cdemp});
    if (!q.next())
        return std::nullopt;
    return ClienteDoTitulo{q.value(1).toString().trimmed(), q.value(2).toInt(), q.value(2).toString(),
                           q.value(3).toInt()};
}

bool ListasDaFinanca::ClienteExiste(int cdcli) const
{
    return m_session.scalar(u"SELECT CDCLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli}).isValid();
}

QString ListasDaFinanca::NomeDoClientePorCodigo(int cdcli) const
{
    return m_session.scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli}).toString().trimmed();
}

std::optional<ClienteDoDocumento> ListasDaFinanca::ClienteParaRecibo(int cdcli) const
{
    QSqlQuery q = m_session.exec(u"SELECT CDCLI, DECLI, CNPJ_CPFCLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli});
    if (!q.next())
        return std::nullopt;
    return ClienteDoDocumento{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), {},
                              {}};
}

std::optional<ClienteDoDocumento> ListasDaFinanca::ClienteParaCheque(int cdcli, int cdemp) const
{
    QSqlQuery q = m_session.exec(
        u"SELECT DECLI, CNPJ_CPFCLI, FONECLI, DDDCLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {cdcli, cdemp});
    if (!q.next())
        return std::nullopt;
    return ClienteDoDocumento{cdcli, q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                              q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
}

QStringList ListasDaFinanca::CidadesDosClientes() const
{
    return textos(u"SELECT DISTINCT CIDCLI FROM T_CLI ORDER BY 1"_s);
}

std::optional<ItemDaLista> ListasDaFinanca::FornecedorPorCodigo(int cdfor) const
{
    QSqlQuery q = m_session.exec(u"SELECT DEFOR, CDEMP FROM T_FOR WHERE CDFOR = ?"_s, {cdfor});
    if (!q.next())
        return std::nullopt;
    return ItemDaLista{q.value(1).toInt(), q.value(0).toString().trimmed()};
}

QList<ItemDaLista> ListasDaFinanca::Bloqueios() const
{
    return lista(u"SELECT CDBLOQ, DEBLOQ FROM T_BLOQ ORDER BY CDBLOQ"_s);
}

QStringList ListasDaFinanca::UsuariosDoFluxoDeCaixa() const
{
    return textos(u"SELECT DISTINCT F.CODUSU FROM T_FLUXOCX F WHERE EXISTS (SELECT 1 FROM T_USERS U WHERE U.CDUSU = "
                  "F.CODUSU AND U.ATIVO = 'S') ORDER BY F.CODUSU"_s);
}

QStringList ListasDaFinanca::UsuariosDasBaixas(const QString &tabela) const
{
    // The table name is the program's own, never typed: only the two settlement tables.
    if (tabela.compare(u"T_RECB", Qt::CaseInsensitive) != 0 && tabela.compare(u"T_PAGB", Qt::CaseInsensitive) != 0)
        throw Error(u"Tabela de baixas desconhecida: %1"_s.arg(tabela));
    QStringList usuarios;
    QSqlQuery q =
        m_session.exec(u"SELECT DISTINCT TRIM(CODUSU) FROM %1 WHERE TRIM(CODUSU) <> '' ORDER BY 1"_s.arg(tabela));
    while (q.next())
        usuarios << q.value(0).toString();
    return usuarios;
}

} // namespace vx::finance
