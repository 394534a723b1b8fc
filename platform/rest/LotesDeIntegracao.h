#pragma once

#include "core/net/HttpClient.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vx {
class Session;
}

namespace vx::platform {

// The filters of the batch screen; a date that is not valid means its box
// shows no date.
struct FiltroDosLotes
{
    std::optional<int> empresa;
    std::optional<int> item;
    QDate inicio;
    QDate fim;
};

// The rules of the batch screen: what each tab lists and the payload it sends.
// Rows are field name -> value, as the lists show them.
class LotesDeIntegracao
{
public:
    using Linhas = QList<QVariantMap>;

    // Products whose balance changed in the period (each date only when given).
    static Linhas ConsultarEstoque(Session &s, const FiltroDosLotes &f);
    // Products whose price changed in the period; raises "Informe a data
    // inicial." / "Informe a data final.".
    static Linhas ConsultarPrecos(Session &s, const FiltroDosLotes &f);
    static Linhas ConsultarClientes(Session &s, const FiltroDosLotes &f);

    static QByteArray MontarJsonProdutos(const Linhas &linhas, bool comSaldos, const QDateTime &agora);
    static QByteArray MontarJsonClientes(const Linhas &linhas, const QString &origemExterna);
    static QString MostrarResultadoEnvio(const QString &titulo, const HttpResponse &resposta);
};

} // namespace vx::platform
