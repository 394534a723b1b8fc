#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// A customer's work (t_obras): a construction site or project that sales
// orders name.
struct Obra
{
    int cdobra = 0; // 0: a new one
    QString deobra;
    int cdcli = 0, empcli = 0, cdemp = 0;
    QString endobra, pref, estobra, cidobra, baiobra, cepobra;
    Currency orcamento;
    QString EngResp, foneobra, celobra;
    QDate DTini, Prvfin, Dtfin; // an empty date stays empty
    QString emailobra;
    bool ativa = true;
    QString GerarCR = QStringLiteral("N");
    QString observacao; // kept over obs and Obs2, 255 characters each
};

struct ClienteDaObra
{
    QString decli;
    int cdemp = 0;
};

struct CidadeDaObra
{
    int autocod = 0;
    QString decid, ddd;
};

class CadastroDeObras
{
public:
    explicit CadastroDeObras(Session &session) : m_session(session) {}

    // By code, in any company.
    std::optional<Obra> Carregar(int cdobra);
    std::optional<ClienteDaObra> Cliente(int cdcli, int cdemp);
    QStringList Estados();
    QList<CidadeDaObra> Cidades(const QString &uf);
    // The districts of the state's city named so (the smallest code).
    QStringList Bairros(const QString &uf, const QString &cidade);

    // The work and the customer's change stamp in one transaction; the
    // work's company becomes `cdemp`. Refused without a description or a
    // customer, or with a note longer than the two columns hold. Returns
    // the key (read back for a new work).
    int Salvar(Obra &o, int cdemp, const QDateTime &agora);
    // Refused while a sales order names the work.
    void Excluir(int cdobra);

    static constexpr int LarguraDaObservacao = 255;

private:
    Session &m_session;
};

} // namespace vx::registers
