#pragma once
// Base of every save record ("PD" + owner). Records are plain structs whose fields are listed, in their stored
// order, with ENGINE_JSON_RECORD.

struct PersistentSerializedData {};
