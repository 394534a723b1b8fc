#pragma once

#include "fiscal/nfe/ws/NFeWebService.h"

// The steps every NF-e web service writes its own way, declared once, so
// that a service's class lists beside them only what is really its own.

// The service and its SOAP action, the data message, the reading of the
// reply into the service's return and the line the log keeps of it.
#define VX_NFE_PASSOS_DO_SERVICO                                                                                       \
    void DefinirServicoEAction() override;                                                                             \
    void DefinirDadosMsg() override;                                                                                   \
    bool TratarResposta() override;                                                                                    \
    QString GerarMsgLog() override;
